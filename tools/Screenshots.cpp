// korilo-screenshots: renders the application bar, the question windows, the progress report, the
// Roadmap and its symbol legend on a compiled course, the New Student window in a large font, and
// Rollbook's Class Progress window and its Item Analysis over a class of five students of that
// course, and saves them as PNG files, so that the pictures of the course and the user guide come
// from the program as it is built. Meant for the offscreen platform: it needs no display and draws
// the same on every machine.

#include "ClassProgressReport.h"
#include "ClassProgressWindow.h"
#include "ExportChooser.h"
#include "ItemAnalysisWindow.h"
#include "LegendWindow.h"
#include "Warnings.h"
#include "app/QtDialogs.h"
#include "common/CommandLine.h"
#include "common/FakeClock.h"
#include "common/Globals.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/LabCheckRunner.h"
#include "course/LabCheckStore.h"
#include "course/Registry.h"
#include "course/Task.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "students/DBNewStudent.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "tutor/DBLabCheck.h"
#include "tutor/QtQuestionWindows.h"
#include "tutor/QtResultsWindow.h"
#include "tutor/QuestionForm.h"
#include "workspace/AppBar.h"
#include "workspace/CourseMap.h"
#include "workspace/MapImages.h"
#include "workspace/Roadmap.h"
#include "workspace/RoadmapRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

constexpr int ExitFailure = 1;
constexpr qint32 FirstTask = 1;
constexpr qint32 SecondTask = 2;
// Wide enough for the sample course's task names on the map, tall enough for its whole tree.
constexpr int BarWidthPixels = 480;
constexpr int TutorHeightPixels = 360;

void Complain(const QString& text)
{
    std::fprintf(stderr, "korilo-screenshots: %s\n", qPrintable(text));
}

// Nobody is there to answer a message box: it goes to stderr and gets its cautious answer.
class UnattendedDialogs : public QtDialogs
{
public:
    int MessageBox(PromptKind, const QString& title, const QString& text, int buttons) override
    {
        Complain(title + QStringLiteral(": ") + text);
        return MsgBox::CautiousAnswer(buttons);
    }
};

// Rollbook's warnings have nobody to read them either.
class StderrWarnings : public Warnings
{
public:
    void warn(const QString& text) override { Complain(text); }
};

// Nobody exports from a picture.
class NoExport : public ExportChooser
{
public:
    std::optional<ExportTarget> choose(const QString&) override { return std::nullopt; }
};

// A question of the course with the numbers its window's caption shows.
struct CourseQuestion
{
    QuestionParams Params;
    qint32 TaskID = 0;
};

QList<QPair<qint32, QString>> ChoicesOf(Database& db, qint32 questionID)
{
    QList<QPair<qint32, QString>> choices;
    std::unique_ptr<RecordSet> rows;
    const Sql select(QStringLiteral("SELECT * FROM Choice WHERE QuestionID = ? ORDER BY Number"),
                     {questionID});
    if (!OpenRecords(db, select, rows))
        return choices;
    for (; !rows->IsEOF(); rows->MoveNext())
        choices.append({GetLongField(*rows, QStringLiteral("ID")),
                        GetStrField(*rows, QStringLiteral("Value"))});
    return choices;
}

// The task's questions in the order the tutor asks them, set up as for a pretest.
QList<CourseQuestion> QuestionsOf(Course& course, qint32 taskID)
{
    QList<CourseQuestion> questions;
    std::unique_ptr<RecordSet> rows;
    const Sql select(QStringLiteral("SELECT * FROM Question WHERE TaskID = ? ORDER BY Number"),
                     {taskID});
    if (!OpenRecords(*course.DB, select, rows))
        return questions;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        QuestionParams params;
        params.Type = GetLongField(*rows, QStringLiteral("Type"));
        params.Heading = GetStrField(*rows, QStringLiteral("Name"));
        params.Question = GetStrField(*rows, QStringLiteral("Question"));
        params.Annotation = GetStrField(*rows, QStringLiteral("Annotation"));
        params.InitAnswer = GetStrField(*rows, QStringLiteral("InitAnswer"));
        params.CorrectNumber = qint16(GetLongField(*rows, QStringLiteral("AnswerInt")));
        params.CorrectText = GetStrField(*rows, QStringLiteral("AnswerText"));
        if (params.Type == QuestionType::MultipleChoice)
            params.Choices = ChoicesOf(*course.DB, GetLongField(*rows, QStringLiteral("ID")));
        questions.append({params, taskID});
    }
    for (qsizetype k = 0; k < questions.size(); ++k) {
        questions[k].Params.CountText =
            QStringLiteral(" (%1 of %2)").arg(k + 1).arg(questions.size());
    }
    return questions;
}

std::optional<QuestionParams> FirstOfType(const QList<CourseQuestion>& questions, int type,
                                          std::optional<qint32> taskID = std::nullopt)
{
    for (const CourseQuestion& question : questions) {
        if (question.Params.Type == type && (!taskID || question.TaskID == *taskID))
            return question.Params;
    }
    return std::nullopt;
}

// The open question window, to press its controls as a student would.
QuestionForm* OpenQuestionWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<QuestionForm*>(window); form && form->isVisible())
            return form;
    }
    return nullptr;
}

bool Click(QWidget& window, const QString& buttonName)
{
    auto* button = window.findChild<QAbstractButton*>(buttonName);
    if (!button || !button->isEnabled())
        return false;
    button->click();
    QApplication::processEvents();
    return true;
}

void ShowWholeMap(QTreeWidget& map, int imageMode = MapMode::View, bool showWorkbooks = false)
{
    CourseMap& courseMap = CourseMap::Of(&map);
    // Opening a node adds the next level, which the iterator then walks into.
    for (QTreeWidgetItemIterator it(&map); *it; ++it)
        courseMap.AddChildNodes(*it, CourseMap::NodeObject(*it), imageMode, showWorkbooks, false);
    map.scrollToTop();
}

// A click on the node x pixels from the tree's left edge, as the student's mouse makes it.
void ClickNode(QTreeWidget& map, QTreeWidgetItem* node, int x)
{
    if (!node)
        return;
    const QPointF at(x, map.visualItemRect(node).center().y());
    const QPointF global = map.viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(map.viewport(), &press);
    QApplication::sendEvent(map.viewport(), &release);
}

QTreeWidgetItem* NodeOf(QTreeWidget& map, CourseObject* object)
{
    return object ? CourseMap::Of(&map).NodeOfKey(NodeKey(*object)) : nullptr;
}

// The course opened for a guest over a scratch copy of its database, with the application bar
// and the question windows the pictures are taken of.
class Screenshots
{
public:
    explicit Screenshots(QString outputDir) : m_outputDir(std::move(outputDir)) {}
    ~Screenshots();

    bool OpenCourse(const QString& courseDir);
    bool ShootAppBar();
    bool ShootQuestions();
    bool ShootProgressReport();
    bool ShootRoadmap();
    bool ShootLegend();
    bool ShootClassProgress();
    bool ShootNewStudentLargeFont();
    bool ShootLabCheck();

private:
    bool SaveWindow(QWidget& window, const QString& fileName);
    bool Save(const QImage& image, const QString& fileName);
    bool SaveBar(const QString& fileName);
    bool ShootQuestion(const std::optional<QuestionParams>& params, const QString& fileName);
    bool ShootPostTestResult(std::optional<QuestionParams> params);

    QString m_outputDir;
    QString m_courseDir;
    Globals m_globals;
    UnattendedDialogs m_dialogs;
    SystemClock m_clock;
    Services m_services{m_globals, m_dialogs, m_clock};
    QTemporaryDir m_studentDir;
    std::unique_ptr<AppBar> m_bar;
    QtQuestionWindows m_questions{[](quint64) {}, [](bool) {}};
};

Screenshots::~Screenshots()
{
    m_questions.Close();
    Session& session = appSession();
    session.Bar = nullptr;
    m_bar.reset();
    session.CurrentSyllabus.reset();
    session.CurrentStudent.reset();
    session.CurrentCourse.reset();
}

bool Screenshots::OpenCourse(const QString& courseDir)
{
    m_courseDir = QDir(courseDir).absolutePath();
    const QString database = JoinPath(m_courseDir, QStringLiteral("Course.mdb"));
    if (!QFile::exists(database)) {
        Complain(database + QStringLiteral(": no such file"));
        return false;
    }
    if (!m_studentDir.isValid()) {
        Complain(QStringLiteral("cannot make a temporary student directory"));
        return false;
    }
    InitGlobals(m_globals);
    m_globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    m_globals.CoursePath = m_courseDir;
    m_globals.LabsPath = JoinPath(m_courseDir, QStringLiteral("LabFiles"));
    m_globals.StudentPath = m_studentDir.path();
    // The journal is the course database's copy; the course itself stays untouched.
    const QString journal = m_studentDir.filePath(QStringLiteral("Journal.mdb"));
    if (!QFile::copy(database, journal) ||
        !QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner)) {
        Complain(QStringLiteral("cannot copy ") + database + QStringLiteral(" to ") + journal);
        return false;
    }
    Session& session = appSession();
    auto course = std::make_unique<Course>();
    if (!course->Init(m_studentDir.path(), QString())) {
        Complain(QStringLiteral("cannot open the course in ") + m_courseDir);
        return false;
    }
    session.CurrentCourse = std::move(course);
    m_globals.CourseOpen = true;

    auto student = std::make_unique<Student>(session);
    student->ID = QStringLiteral("Guest");
    student->FullName = QStringLiteral("Guest Student");
    student->PassingScore = 80;
    student->ShowAnswer = -1;
    // The report compares both tests.
    student->PreResults = -1;
    student->PostResults = -1;
    session.CurrentStudent = std::move(student);

    auto syllabus = std::make_unique<Syllabus>();
    if (!syllabus->Load(0)) {
        Complain(QStringLiteral("cannot list the course's objects"));
        return false;
    }
    session.CurrentSyllabus = std::move(syllabus);

    m_bar = std::make_unique<AppBar>();
    session.Bar = m_bar.get();
    m_bar->SetTitle(QStringLiteral("Korilo Control Center - ") + session.CurrentCourse->Name);
    m_bar->SetSessionLabels(session.CurrentSyllabus->Name, session.CurrentStudent->ID);
    return true;
}

bool Screenshots::Save(const QImage& image, const QString& fileName)
{
    const QString path = JoinPath(m_outputDir, fileName);
    if (image.isNull()) {
        Complain(QStringLiteral("nothing to save as ") + path);
        return false;
    }
    if (!image.save(path, "PNG")) {
        Complain(QStringLiteral("cannot write ") + path);
        return false;
    }
    std::printf("saved %s\n", qPrintable(path));
    return true;
}

bool Screenshots::SaveBar(const QString& fileName)
{
    m_bar->LayoutAppBar();
    QApplication::processEvents();
    return Save(m_bar->grab().toImage(), fileName);
}

bool Screenshots::ShootAppBar()
{
    m_bar->show();
    m_bar->PlaceBar(0, 0, BarWidthPixels * m_globals.TwipsPerPixelX,
                    TutorHeightPixels * m_globals.TwipsPerPixelY);
    if (!SaveBar(QStringLiteral("appbar-normal.png")))
        return false;

    m_bar->SetTutorMode(true);
    ShowWholeMap(*m_bar->Map());
    if (!SaveBar(QStringLiteral("appbar-tutor-map.png")))
        return false;

    const QString lab = JoinPath(m_courseDir, QStringLiteral("LabFiles/Task001/Lab.htm"));
    if (!m_bar->ShowLab(lab)) {
        Complain(QStringLiteral("cannot show the lab document ") + lab);
        return false;
    }
    const bool saved = SaveBar(QStringLiteral("appbar-tutor-lab.png"));
    m_bar->SetTutorMode(false);
    m_bar->hide();
    return saved;
}

bool Screenshots::ShootQuestion(const std::optional<QuestionParams>& params,
                                const QString& fileName)
{
    if (!params) {
        Complain(QStringLiteral("the course's first two tasks have no question for ") + fileName);
        return false;
    }
    if (!m_questions.Present(*params)) {
        Complain(QStringLiteral("cannot show the question window for ") + fileName);
        return false;
    }
    QApplication::processEvents();
    const bool saved = Save(m_questions.Snapshot(), fileName);
    m_questions.Close();
    return saved;
}

// A post-test answered "Sure" with its correct answer while "Show Answer" is on: the window
// shows the result and the annotation.
bool Screenshots::ShootPostTestResult(std::optional<QuestionParams> params)
{
    const QString fileName = QStringLiteral("question-posttest-result.png");
    if (!params) {
        Complain(QStringLiteral("task 2 has no true/false question for ") + fileName);
        return false;
    }
    params->PreTest = false;
    params->ShowAnswer = appSession().CurrentStudent->ShowAnswer != 0;
    if (!m_questions.Present(*params)) {
        Complain(QStringLiteral("cannot show the question window for ") + fileName);
        return false;
    }
    QApplication::processEvents();
    QuestionForm* window = OpenQuestionWindow();
    const QString answer = QStringLiteral("Answer%1").arg(params->CorrectNumber - 1);
    if (!window || !Click(*window, answer) || !Click(*window, QStringLiteral("OK0")) ||
        !window->ResultShown()) {
        Complain(QStringLiteral("the post-test window did not show its result"));
        m_questions.Close();
        return false;
    }
    const bool saved = Save(m_questions.Snapshot(), fileName);
    m_questions.Close();
    return saved;
}

bool Screenshots::ShootQuestions()
{
    Course& course = *appSession().CurrentCourse;
    const QList<CourseQuestion> questions =
        QuestionsOf(course, FirstTask) + QuestionsOf(course, SecondTask);
    return ShootQuestion(FirstOfType(questions, QuestionType::TrueFalse),
                         QStringLiteral("question-truefalse.png")) &&
           ShootQuestion(FirstOfType(questions, QuestionType::MultipleChoice),
                         QStringLiteral("question-multichoice.png")) &&
           ShootQuestion(FirstOfType(questions, QuestionType::ShortAnswer),
                         QStringLiteral("question-shortanswer.png")) &&
           ShootPostTestResult(FirstOfType(questions, QuestionType::TrueFalse, SecondTask));
}

// The first task answered as a student might (pretest: one sure, one unsure; post-test: one
// right, one wrong), marked done, and its progress report.
bool Screenshots::ShootProgressReport()
{
    Course& course = *appSession().CurrentCourse;
    std::unique_ptr<RecordSet> rows;
    const Sql select(
        QStringLiteral("SELECT ID, AnswerInt FROM Question WHERE TaskID = ? ORDER BY Number"),
        {FirstTask});
    if (!OpenRecords(*course.DB, select, rows))
        return false;
    for (bool first = true; !rows->IsEOF(); rows->MoveNext(), first = false) {
        const qint32 id = GetLongField(*rows, QStringLiteral("ID"));
        const auto right = qint16(GetLongField(*rows, QStringLiteral("AnswerInt")));
        course.RecordAnswer(FirstTask, id, right, QString(), true, true, first, false);
        course.RecordAnswer(FirstTask, id, first ? right : qint16(right + 1), QString(), false,
                            first, first, false);
    }
    auto* task = static_cast<Task*>(course.GetObject(ObjectType::Task, FirstTask));
    if (!task || !course.TaskDone(*task, false)) {
        Complain(QStringLiteral("cannot mark the first task done"));
        return false;
    }
    QtResultsWindow results([](quint64) {}, [] { return appSession().CurrentStudent.get(); });
    if (!results.Show(task)) {
        Complain(QStringLiteral("cannot show the progress report"));
        return false;
    }
    const bool saved = Save(results.Snapshot(), QStringLiteral("progress-report.png"));
    results.Close();
    return saved;
}

bool Screenshots::SaveWindow(QWidget& window, const QString& fileName)
{
    window.show();
    QApplication::processEvents();
    return Save(window.grab().toImage(), fileName);
}

// The Roadmap browsing the course with a goal's topic in the information panel, and editing a
// syllabus of one goal and one task.
bool Screenshots::ShootRoadmap()
{
    Course& course = *appSession().CurrentCourse;
    CourseObject* goal = course.Children().At(1);
    if (!goal || goal->Children().IsEmpty()) {
        Complain(QStringLiteral("the course's first goal has no skills to show"));
        return false;
    }
    Roadmap browser(RoadmapMode::Browse, nullptr);
    if (!browser.LoadForm()) {
        Complain(QStringLiteral("cannot open the Roadmap"));
        return false;
    }
    browser.resize(720, 480);
    browser.show();
    ShowWholeMap(*browser.Map(), MapMode::View, true);
    ClickNode(*browser.Map(), NodeOf(*browser.Map(), goal), 200);
    if (!SaveWindow(browser, QStringLiteral("roadmap-browse.png")))
        return false;
    browser.close();

    Syllabus syllabus;
    syllabus.Name = QStringLiteral("First steps");
    CourseObject* lastGoal = course.Children().At(course.Children().Count());
    CourseObject* skill = goal->Children().At(1);
    syllabus.List = {lastGoal};
    Roadmap editor(RoadmapMode::EditSyllabus, &syllabus);
    if (!editor.LoadForm()) {
        Complain(QStringLiteral("cannot open the Roadmap to edit a syllabus"));
        return false;
    }
    editor.resize(720, 480);
    editor.show();
    ShowWholeMap(*editor.Map(), MapMode::Edit);
    if (!skill->Children().IsEmpty()) {
        CourseObject* task = skill->Children().At(1);
        ClickNode(*editor.Map(), NodeOf(*editor.Map(), task), 42 * 3 + 6);
    }
    const bool saved = SaveWindow(editor, QStringLiteral("roadmap-edit.png"));
    editor.close();
    return saved;
}

bool Screenshots::ShootLegend()
{
    LegendWindow legend;
    legend.ShowPictures(MapMode::Edit);
    return SaveWindow(legend, QStringLiteral("roadmap-legend.png"));
}

// A registered student of the picture's class and how far they got: the first `tasks` tasks done,
// each question of the post-test answered right except every `wrongEvery`-th (0: none wrong).
struct ClassMember
{
    QString id;
    QString name;
    int tasks;
    int wrongEvery;
};

QList<Task*> TasksInOrder(Course& course)
{
    QList<Task*> tasks;
    for (CourseObject* goal : course.Children()) {
        for (CourseObject* skill : goal->Children()) {
            for (CourseObject* task : skill->Children())
                tasks.append(static_cast<Task*>(task));
        }
    }
    return tasks;
}

// The student's work, through the student program's own Course object on their journal; the
// clock moves ten minutes a task.
bool WorkThrough(const QString& studentDir, const ClassMember& member, FakeClock& clock)
{
    Course course;
    if (!course.Init(studentDir, QString()))
        return false;
    const QList<Task*> tasks = TasksInOrder(course);
    int answered = 0;
    for (Task* task : tasks.first(std::min<qsizetype>(member.tasks, tasks.size()))) {
        clock.Advance(10 * 60 * 1000);
        std::unique_ptr<RecordSet> rows;
        const Sql select(QStringLiteral("SELECT ID, AnswerInt FROM Question WHERE TaskID = ?"),
                         {task->ID});
        if (!OpenRecords(*course.DB, select, rows))
            return false;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            const qint32 id = GetLongField(*rows, QStringLiteral("ID"));
            const auto answer = qint16(GetLongField(*rows, QStringLiteral("AnswerInt")));
            const bool right = member.wrongEvery == 0 || ++answered % member.wrongEvery != 0;
            course.RecordAnswer(task->ID, id, answer, QString(), true, right, right, false);
            course.RecordAnswer(task->ID, id, answer, QString(), false, right, true, false);
        }
        if (!course.TaskDone(*task, false))
            return false;
    }
    return true;
}

// Five students of the course in a registry of their own: three at work, one whose journal is
// missing and one whose journal is damaged; the window shows them with the first student's goals
// and skills open.
bool Screenshots::ShootClassProgress()
{
    const Course& course = *appSession().CurrentCourse;
    // The class has a registry of its own, and a clock that draws the same dates every time.
    const QTemporaryDir classDir;
    Globals globals = m_globals;
    globals.RegistryPath = classDir.filePath(QStringLiteral("registry.reg"));
    FakeClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    Services services(globals, m_dialogs, clock);
    Registry registry;
    if (!registry.AddCourse(course.CourseID, course.Name, m_courseDir,
                            JoinPath(m_courseDir, QStringLiteral("LabFiles")),
                            JoinPath(m_courseDir, QStringLiteral("Answers")))) {
        Complain(QStringLiteral("cannot register the course for the class"));
        return false;
    }
    const QList<ClassMember> members = {{QStringLiteral("ann"), QStringLiteral("Ann Lee"), 99, 0},
                                        {QStringLiteral("bob"), QStringLiteral("Bob Ray"), 4, 3},
                                        {QStringLiteral("cy"), QStringLiteral("Cy Oh"), 1, 2},
                                        {QStringLiteral("dan"), QStringLiteral("Dan Roe"), 0, 0},
                                        {QStringLiteral("eve"), QStringLiteral("Eve Ng"), 0, 0}};
    const QString database = JoinPath(m_courseDir, QStringLiteral("Course.mdb"));
    for (const ClassMember& member : members) {
        const QString dir = classDir.filePath(member.id);
        const QString journal = JoinPath(dir, QStringLiteral("Journal.mdb"));
        QDir().mkpath(dir);
        bool made = registry.AddStudent(member.id, member.name, dir);
        if (member.id == QStringLiteral("eve")) {
            QFile damaged(journal);
            made = made && damaged.open(QIODevice::WriteOnly) && damaged.write("damaged") > 0;
        } else if (member.id != QStringLiteral("dan")) {
            made = made && QFile::copy(database, journal) &&
                   QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner) &&
                   WorkThrough(dir, member, clock);
        }
        if (!made) {
            Complain(QStringLiteral("cannot make the class's student ") + member.id);
            return false;
        }
    }
    ClassProgressReport report(globals.RegistryPath, course.CourseID);
    if (!report.refresh()) {
        Complain(QStringLiteral("cannot read the class's progress"));
        return false;
    }
    StderrWarnings warnings;
    NoExport noExport;
    ClassProgressWindow window(report, warnings, noExport);
    window.resize(1280, 330);
    if (auto* tree = window.findChild<QTreeWidget*>(); tree && tree->topLevelItemCount() > 0)
        tree->expandItem(tree->topLevelItem(0));
    if (!SaveWindow(window, QStringLiteral("rollbook-class-progress.png")))
        return false;
    // The same class's answers, question by question, as Item Analysis... shows them.
    ItemAnalysisWindow items(report.itemAnalysis(), warnings, noExport);
    items.resize(items.minimumSizeHint().width(), 400);
    return SaveWindow(items, QStringLiteral("rollbook-item-analysis.png"));
}

// The New Student window with the font half again as large as the desktop's, as a student who
// reads with a larger font sees it: the whole introduction, the longer one of several students.
bool Screenshots::ShootNewStudentLargeFont()
{
    const QFont desktopFont = QApplication::font();
    QFont larger = desktopFont;
    larger.setPointSizeF(desktopFont.pointSizeF() * 1.5);
    QApplication::setFont(larger);
    const bool multiUser = std::exchange(m_globals.MultiUserMode, true);
    bool saved = false;
    {
        DBNewStudent window(QString(), true);
        saved = SaveWindow(window, QStringLiteral("new-student-150.png"));
    }
    m_globals.MultiUserMode = multiUser;
    QApplication::setFont(desktopFont);
    return saved;
}

// The first task's checks on its lab files as the course hands them out, shown as the tutor
// shows them when a check fails.
bool Screenshots::ShootLabCheck()
{
    Course& course = *appSession().CurrentCourse;
    Task* task = TasksInOrder(course).value(0);
    QList<LabCheck> checks;
    if (!task || !LabCheckStore(*course.DB).Load(task->ID, checks) || checks.isEmpty()) {
        Complain(QStringLiteral("the course's first task has no lab checks to show"));
        return false;
    }
    const LabCheckPlaces places{course.TaskPath(task->ID), course.AnswerPath(task->ID),
                                m_globals.LabsPath};
    QList<LabCheckResult> results;
    for (const LabCheck& check : checks)
        results.append({check, LabCheckRunner::Run(check, places)});
    DBLabCheck window(task->Name, results);
    return SaveWindow(window, QStringLiteral("lab-check.png"));
}

CommandLine::ProgramInfo ScreenshotsInfo()
{
    return {
        QStringLiteral("korilo-screenshots"),
        QStringLiteral("Renders the application bar, the question windows, the progress "
                       "report, the Roadmap and its legend, the New Student window in a large "
                       "font and Rollbook's Class Progress and Item Analysis windows on a compiled "
                       "course and "
                       "saves them as PNG files in OUTPUT-DIR, for the course and the user "
                       "guide."),
        QStringLiteral("QT_QPA_PLATFORM  best \"offscreen\": the pictures are the same on "
                       "every machine"),
        QStringLiteral("OUTPUT-DIR/*.png  the pictures (appbar-normal.png, roadmap-browse.png, "
                       "...)\nCOURSE-DIR/Course.mdb  the course shown; it is not changed")};
}

} // namespace

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("OUTPUT-DIR"),
                                 QStringLiteral("Where the pictures go; made when missing."));
    parser.addPositionalArgument(QStringLiteral("COURSE-DIR"),
                                 QStringLiteral("A compiled course directory (with Course.mdb)."));
    const CommandLine::ProgramInfo info = ScreenshotsInfo();
    if (const std::optional<int> status =
            CommandLine::Parse(parser, info, CommandLine::OwnArguments(argc, argv)))
        return *status;
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2)
        return CommandLine::Refuse(parser, info, QStringLiteral("two arguments expected"));
    QApplication app(argc, argv);
    const QString outputDir = QDir(args.at(0)).absolutePath();
    if (!QDir().mkpath(outputDir)) {
        Complain(QStringLiteral("cannot make the directory ") + outputDir);
        return ExitFailure;
    }
    Screenshots shots(outputDir);
    if (!shots.OpenCourse(args.at(1)) || !shots.ShootAppBar() || !shots.ShootQuestions() ||
        !shots.ShootProgressReport() || !shots.ShootRoadmap() || !shots.ShootLegend() ||
        !shots.ShootClassProgress() || !shots.ShootNewStudentLargeFont() || !shots.ShootLabCheck())
        return ExitFailure;
    return EXIT_SUCCESS;
}
