#include "CourseFixture.h"
#include "LegendWindow.h"
#include "TestServices.h"
#include "WholeTexts.h"
#include "app/QtDialogs.h"
#include "common/Dialogs.h"
#include "common/HelpContexts.h"
#include "common/ProgressBox.h"
#include "course/Course.h"
#include "session/Session.h"
#include "session/Splash.h"
#include "students/DBAsk.h"
#include "students/DBEditStudent.h"
#include "students/DBLocate.h"
#include "students/DBLoginStudent.h"
#include "students/DBNewPassword.h"
#include "students/DBNewStudent.h"
#include "students/DBOpenCourse.h"
#include "students/DBPathInfo.h"
#include "students/DBProperties.h"
#include "students/DBRoster.h"
#include "students/DBStartupLoginStudent.h"
#include "students/PathInfoEntry.h"
#include "students/PreferencesEntry.h"
#include "students/Student.h"
#include "syllabus/DBSyllabus.h"
#include "syllabus/Syllabus.h"
#include "tutor/DBAssistant.h"
#include "tutor/DBGraphCorrect.h"
#include "tutor/DBLabCheck.h"
#include "tutor/DBMultiChoice.h"
#include "tutor/DBProgress.h"
#include "tutor/DBRequest.h"
#include "tutor/DBShortAnswer.h"
#include "tutor/DBTrueFalse.h"
#include "tutor/QtResultsWindow.h"
#include "tutor/Responses.h"
#include "workspace/AppBar.h"
#include "workspace/DBAddPreskills.h"
#include "workspace/DBResetOptions.h"
#include "workspace/HelpKey.h"
#include "workspace/MapImages.h"
#include "workspace/Roadmap.h"
#include "workspace/RoadmapRules.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Ordinary words, as course authors and students write them, cut to a length at a word's end.
QString Words(int length)
{
    static const QString source = QStringLiteral(
        "Editing configuration files with a plain text editor and keeping a backup copy of every "
        "file before changing it, then comparing both versions line by line and saving the "
        "result under another name in the home directory of the current user account ");
    QString text;
    while (text.size() < length)
        text += source;
    text.truncate(length);
    const qsizetype lastSpace = text.lastIndexOf(QLatin1Char(' '));
    if (lastSpace > length - 12)
        text = text.left(lastSpace);
    return text.trimmed();
}

// The longest names the course and journal tables hold.
const int NameLength = 100;
const int StudentNameLength = 30;
const int FirstNameLength = 15;
const int SyllabusNameLength = 50;

QString LongName()
{
    return Words(NameLength);
}

QStringList LongObjectNames()
{
    QStringList statements;
    for (const char* table : {"Course", "Goal", "Skill", "Task"})
        statements.append(
            QStringLiteral("UPDATE %1 SET Name = '%2'").arg(QLatin1String(table), LongName()));
    // Skill 101 needs skill 100 first, so the review of prerequisites has something to show.
    statements.append(
        QStringLiteral("INSERT INTO PreSkills (SkillID, PreSkillID) VALUES (101, 100)"));
    return statements;
}

QString LongDirectory()
{
    return QStringLiteral("/home/annelise.lee-montgomery/Korilo/Text Files on the Linux Desktop/"
                          "Students/annlee12");
}

// A course of long names opened for a student, with what each window needs of it.
struct Scene
{
    TestServices t;
    std::unique_ptr<CourseFixture> fixture;
    Course* course = nullptr;
    Syllabus syllabus;
    std::unique_ptr<QtResultsWindow> results;
    std::unique_ptr<PreferencesEntry> preferences;
    std::unique_ptr<PathInfoEntry> pathInfo;
    QList<CourseObject*> preskills;
    std::unique_ptr<QWidget> window;

    Scene()
    {
        t.globals.ProgramTitle = QStringLiteral("Korilo Workshop");
        t.globals.MultiUserMode = true;
    }
    ~Scene()
    {
        window.reset();
        results.reset();
        Session& session = appSession();
        session.Bar = nullptr;
        session.CurrentSyllabus.reset();
        session.CurrentStudent.reset();
        session.CurrentCourse.reset();
    }
    bool OpenCourse()
    {
        fixture = std::make_unique<CourseFixture>(t, LongObjectNames());
        course = fixture->OpenForStudent(t);
        if (!course)
            return false;
        Session& session = appSession();
        session.CurrentStudent = std::make_unique<Student>(session);
        session.CurrentStudent->ID = QStringLiteral("annlee12");
        session.CurrentStudent->FullName = Words(StudentNameLength);
        session.CurrentStudent->PassingScore = 80;
        session.CurrentStudent->PreResults = -1;
        session.CurrentStudent->PostResults = -1;
        session.CurrentSyllabus = std::make_unique<Syllabus>();
        session.CurrentSyllabus->Name = Words(SyllabusNameLength);
        session.CurrentSyllabus->List.append(course);
        syllabus.ID = 3;
        syllabus.Name = Words(SyllabusNameLength);
        syllabus.List.append(course->GetObject(ObjectType::Goal, 10));
        return true;
    }
    template <typename T> T* Keep(std::unique_ptr<T> made)
    {
        T* kept = made.get();
        window = std::move(made);
        return kept;
    }
};

using WindowMaker = std::function<QWidget*(Scene&)>;

QWidget* LoadedRoadmap(Scene& s, int mode)
{
    if (!s.OpenCourse())
        return nullptr;
    auto* roadmap = s.Keep(std::make_unique<Roadmap>(mode, &s.syllabus));
    return roadmap->LoadForm() ? roadmap : nullptr;
}

QWidget* NewStudentShowingHelp(Scene& s, bool welcome)
{
    auto* form = s.Keep(std::make_unique<DBNewStudent>(QString(), welcome));
    // The directory's help sentence is the longest the help box shows; it comes with the focus,
    // while the window is up.
    form->show();
    if (auto* directory = form->findChild<QLineEdit*>(QStringLiteral("Login3"))) {
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(directory, &focus);
    }
    return form;
}

QuestionParams LongQuestion(int type, bool preTest)
{
    QuestionParams params;
    params.Type = type;
    params.Heading = LongName();
    params.Question = Words(600) + QLatin1Char('?');
    params.Annotation = Words(400) + QLatin1Char('.');
    params.CorrectNumber = 2;
    params.CorrectText = Words(60);
    params.InitAnswer = Words(60);
    for (qint32 choice = 1; choice <= 5; ++choice)
        params.Choices.append({choice, Words(255)});
    params.PreTest = preTest;
    params.ShowAnswer = !preTest;
    params.CountText = QStringLiteral(" (12 of 15)");
    return params;
}

template <typename Form> QWidget* Question(Scene& s, int type, bool preTest)
{
    auto* form = s.Keep(std::make_unique<Form>(LongQuestion(type, preTest)));
    return form->SetUp() ? form : nullptr;
}

// A post-test answered with the right answer while "Show Answer" is on: the window shows the
// result and the annotation.
QWidget* AnsweredPostTest(Scene& s)
{
    auto* form =
        s.Keep(std::make_unique<DBTrueFalse>(LongQuestion(QuestionType::TrueFalse, false)));
    if (!form->SetUp())
        return nullptr;
    auto* answer = form->findChild<QAbstractButton*>(QStringLiteral("Answer1"));
    auto* sure = form->findChild<QAbstractButton*>(QStringLiteral("OK0"));
    if (!answer || !sure)
        return nullptr;
    form->show();
    answer->click();
    sure->click();
    return form->ResultShown() ? form : nullptr;
}

QList<AssistantButton> Buttons(const QList<int>& codes)
{
    QList<AssistantButton> buttons;
    for (int code : codes)
        buttons.append({code, ResponseCaption(code)});
    return buttons;
}

QString Continue(const QString& what)
{
    return QStringLiteral("Congratulations!  You have completed the ") + what + QLatin1Char(' ') +
           LongName() +
           QStringLiteral(".  Do you want to continue with the next task in your syllabus?");
}

QWidget* ProgressReport(Scene& s)
{
    if (!s.OpenCourse())
        return nullptr;
    s.results = std::make_unique<QtResultsWindow>([](quint64) {},
                                                  [] { return appSession().CurrentStudent.get(); });
    if (!s.results->Show(s.course->GetObject(ObjectType::Task, 1000)))
        return nullptr;
    return s.results->Window();
}

QWidget* ProgressBoxShowing(Scene& s)
{
    auto* form = s.Keep(std::make_unique<DBProgress>());
    ProgressBox box;
    box.Open(QStringLiteral("Korilo Workshop"));
    box.Step(QStringLiteral("Successfully Loaded Course"), 100);
    form->Render(box);
    return form;
}

QWidget* Bar(Scene& s, bool tutorMode)
{
    if (!s.OpenCourse())
        return nullptr;
    auto* bar = s.Keep(std::make_unique<AppBar>());
    appSession().Bar = bar;
    bar->SetTitle(QStringLiteral("Korilo Control Center - ") + s.course->Name);
    bar->SetSessionLabels(appSession().CurrentSyllabus->Name, QStringLiteral("annlee12"));
    bar->SetTutorMode(tutorMode);
    return bar;
}

QWidget* Legend(Scene& s, int mode)
{
    auto* legend = s.Keep(std::make_unique<LegendWindow>());
    legend->ShowPictures(mode);
    return legend;
}

const QMap<QString, WindowMaker>& Windows()
{
    static const QMap<QString, WindowMaker> windows = {
        {QStringLiteral("New Student"), [](Scene& s) { return NewStudentShowingHelp(s, true); }},
        {QStringLiteral("New Student without welcome"),
         [](Scene& s) { return NewStudentShowingHelp(s, false); }},
        {QStringLiteral("Edit Student"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBEditStudent>(
                 appSession(), QStringLiteral("annlee12"), Words(StudentNameLength),
                 Words(FirstNameLength), LongDirectory()));
         }},
        {QStringLiteral("New Password"),
         [](Scene& s) -> QWidget* { return s.Keep(std::make_unique<DBNewPassword>()); }},
        {QStringLiteral("Login"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBLoginStudent>(QStringLiteral("annlee12")));
         }},
        {QStringLiteral("Startup Login"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBStartupLoginStudent>(QStringLiteral("annlee12")));
         }},
        {QStringLiteral("Student Roster"),
         [](Scene& s) -> QWidget* { return s.Keep(std::make_unique<DBRoster>(appSession())); }},
        {QStringLiteral("Ask for the password"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBAsk>(QStringLiteral("Korilo Workshop"),
                                                   QStringLiteral("Enter the password for your ") +
                                                       LongName() + QStringLiteral(" journal."),
                                                   0, true, QString()));
         }},
        {QStringLiteral("Ask for a syllabus name"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBAsk>(
                 QStringLiteral("Syllabus Name"),
                 QStringLiteral("What would you like to name the imported syllabus?"),
                 SyllabusNameLength, false, Words(SyllabusNameLength)));
         }},
        {QStringLiteral("Locate"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBLocate>(
                 LongDirectory(), QStringLiteral("Tutorial"),
                 QStringLiteral("the Korilo Workshop tutorial"), HelpContexts::LocateFile));
         }},
        {QStringLiteral("Open Course"),
         [](Scene& s) -> QWidget* { return s.Keep(std::make_unique<DBOpenCourse>()); }},
        {QStringLiteral("Preferences"),
         [](Scene& s) -> QWidget* {
             if (!s.OpenCourse())
                 return nullptr;
             s.preferences = std::make_unique<PreferencesEntry>(
                 *appSession().CurrentStudent, appSession(), std::function<void(bool)>());
             return s.Keep(std::make_unique<DBProperties>(*s.preferences));
         }},
        {QStringLiteral("Path Info"),
         [](Scene& s) -> QWidget* {
             if (!s.OpenCourse())
                 return nullptr;
             s.pathInfo = std::make_unique<PathInfoEntry>(s.course);
             return s.Keep(std::make_unique<DBPathInfo>(*s.pathInfo));
         }},
        {QStringLiteral("Reset Options"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBResetOptions>(ResetChoices{}));
         }},
        {QStringLiteral("Roadmap browsing"),
         [](Scene& s) { return LoadedRoadmap(s, RoadmapMode::Browse); }},
        {QStringLiteral("Roadmap editing a syllabus"),
         [](Scene& s) { return LoadedRoadmap(s, RoadmapMode::EditSyllabus); }},
        {QStringLiteral("Roadmap viewing a syllabus"),
         [](Scene& s) { return LoadedRoadmap(s, RoadmapMode::ViewSyllabus); }},
        {QStringLiteral("Roadmap resetting"),
         [](Scene& s) { return LoadedRoadmap(s, RoadmapMode::Reset); }},
        {QStringLiteral("Roadmap legend, viewing"),
         [](Scene& s) { return Legend(s, MapMode::View); }},
        {QStringLiteral("Roadmap legend, editing"),
         [](Scene& s) { return Legend(s, MapMode::Edit); }},
        {QStringLiteral("Syllabus list"),
         [](Scene& s) -> QWidget* {
             if (!s.OpenCourse())
                 return nullptr;
             auto* form = s.Keep(std::make_unique<DBSyllabus>());
             return form->LoadForm() ? form : nullptr;
         }},
        {QStringLiteral("Add Preskills"),
         [](Scene& s) -> QWidget* {
             if (!s.OpenCourse())
                 return nullptr;
             s.preskills = {s.course->GetObject(ObjectType::Skill, 101)};
             auto* form = s.Keep(std::make_unique<DBAddPreskills>(*s.course, s.preskills));
             return form->LoadForm() ? form : nullptr;
         }},
        {QStringLiteral("Assistant asking to continue"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBAssistant>(Continue(QStringLiteral("course")),
                                                         Buttons({ResponseYes, ResponseNo})));
         }},
        {QStringLiteral("Assistant beginning a pretest"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBAssistant>(
                 QStringLiteral("Beginning pretest for task:\n\n") + LongName(),
                 Buttons({ResponseOK, ResponseSkipPretest})));
         }},
        {QStringLiteral("Request deleting a student"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBRequest>(
                 QStringLiteral("Delete Student"),
                 QStringLiteral("What would you like done with the journal and lab files for ") +
                     Words(StudentNameLength) + QLatin1Char('?'),
                 MsgBox::RecycleDeleteLeave));
         }},
        {QStringLiteral("Request with a long notice"),
         [](Scene& s) -> QWidget* {
             return s.Keep(std::make_unique<DBRequest>(
                 QString(),
                 QStringLiteral("Launch /usr/bin/featherpad and open the file ") + LongDirectory() +
                     QStringLiteral("/Task001/notes.txt.\r\n\r\n") + Words(300),
                 MsgBox::OkOnly));
         }},
        {QStringLiteral("Progress box"), ProgressBoxShowing},
        {QStringLiteral("True/false question"),
         [](Scene& s) { return Question<DBTrueFalse>(s, QuestionType::TrueFalse, true); }},
        {QStringLiteral("Multiple-choice question"),
         [](Scene& s) { return Question<DBMultiChoice>(s, QuestionType::MultipleChoice, true); }},
        {QStringLiteral("Short-answer question"),
         [](Scene& s) { return Question<DBShortAnswer>(s, QuestionType::ShortAnswer, true); }},
        {QStringLiteral("Post-test showing its result"), AnsweredPostTest},
        {QStringLiteral("Progress report"), ProgressReport},
        {QStringLiteral("Application bar"), [](Scene& s) { return Bar(s, false); }},
        {QStringLiteral("Application bar in tutor mode"), [](Scene& s) { return Bar(s, true); }},
        {QStringLiteral("Lab Check"),
         [](Scene& s) -> QWidget* {
             LabCheck contains;
             contains.kind = LabCheck::Kind::Contains;
             contains.File = QStringLiteral("shopping-list.txt");
             contains.Text = QStringLiteral("coffee");
             LabCheck same;
             same.File = QStringLiteral("shopping-list.txt");
             const QList<LabCheckResult> results{
                 {contains,
                  {false, QStringLiteral("shopping-list.txt does not contain \"coffee\"")}},
                 {same, {true, QStringLiteral("shopping-list.txt is the same as the answer")}}};
             return s.Keep(std::make_unique<DBLabCheck>(Words(100), results));
         }},
        {QStringLiteral("About box"),
         [](Scene& s) -> QWidget* { return s.Keep(std::make_unique<Splash>(s.t.Dir(), true)); }},
    };
    return windows;
}

// The message box as the program's dialogs show it, checked while it is up.
QStringList CutTextsOfMessageBox()
{
    QStringList cut;
    bool seen = false;
    QTimer::singleShot(0, [&cut, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        seen = true;
        cut = CutTexts(*box);
        box->done(0);
    });
    QtDialogs dialogs;
    dialogs.MessageBox(PromptKind::Message, QStringLiteral("Korilo Workshop"),
                       QStringLiteral("A Korilo Workshop course was not found in the specified "
                                      "directory.\r\n\r\n") +
                           LongDirectory() + QStringLiteral("\r\n\r\n") + Words(300),
                       MsgBox::AbortRetryIgnore);
    if (!seen)
        cut.append(QStringLiteral("the message box did not show"));
    return cut;
}

} // namespace

// Every window of the program, with the longest texts its controls can show, at the default font
// and with it enlarged: no label or button cuts its text off.
class TestWholeTexts : public QObject
{
    Q_OBJECT

private slots:
    void everyTextShowsWhole_data();
    void everyTextShowsWhole();
    void everyWindowHasAHelpTopic_data();
    void everyWindowHasAHelpTopic();
    void accessKeysAreOwnAndLeadSomewhere_data();
    void accessKeysAreOwnAndLeadSomewhere();
    void everyFocusableControlIsNamed_data();
    void everyFocusableControlIsNamed();
    void okIsTheDefaultButton_data();
    void okIsTheDefaultButton();
    void messageBoxShowsItsWholeText_data();
    void messageBoxShowsItsWholeText();
    void defaultFontKeepsTheDesignedPlaces();
    void growingFollowsAFontChange();
};

namespace {

void AddScales()
{
    QTest::addColumn<double>("scale");
}

// One row for each window.
void AddEveryWindow()
{
    QTest::addColumn<QString>("window");
    for (const QString& window : Windows().keys())
        QTest::newRow(qPrintable(window)) << window;
}

// The window, made and shown, its first events handled; null when it did not set itself up.
QWidget* ShownWindow(Scene& scene, const QString& window)
{
    QWidget* shown = Windows().value(window)(scene);
    if (!shown)
        return nullptr;
    shown->show();
    QApplication::processEvents();
    return shown;
}

// A window manager draws the caption in a bold title font beside the frame's icon and buttons,
// and cuts it short ("Reset...tions") when the window is narrower.
QStringList CutCaption(const QWidget& window)
{
    if (window.windowTitle().isEmpty() || window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return {};
    QFont title = window.font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    const int needed = metrics.horizontalAdvance(window.windowTitle()) + 6 * metrics.height();
    if (window.width() >= needed)
        return {};
    return {QStringLiteral("\"%1\" is %2 px wide; its caption needs %3 px")
                .arg(window.windowTitle())
                .arg(window.width())
                .arg(needed)};
}

} // namespace

void TestWholeTexts::everyTextShowsWhole_data()
{
    QTest::addColumn<QString>("window");
    AddScales();
    for (const QString& window : Windows().keys()) {
        for (int percent : {100, 125, 150}) {
            QTest::addRow("%s at %d %%", qPrintable(window), percent) << window << percent / 100.0;
        }
    }
}

void TestWholeTexts::everyTextShowsWhole()
{
    QFETCH(QString, window);
    QFETCH(double, scale);
    const ScaledFont font(scale);
    Scene scene;
    QWidget* shown = ShownWindow(scene, window);
    QVERIFY2(shown, "the window did not set itself up");
    QStringList cut = CutTexts(*shown);
    // The bar's caption carries the course's name, of any length, and its width is the
    // student's to choose.
    if (!window.startsWith(QStringLiteral("Application bar")))
        cut += CutCaption(*shown->window());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestWholeTexts::everyWindowHasAHelpTopic_data()
{
    QTest::addColumn<QString>("window");
    for (const QString& window : Windows().keys()) {
        // The legend is a program of its own, without the guide.
        if (!window.startsWith(QStringLiteral("Roadmap legend")))
            QTest::newRow(qPrintable(window)) << window;
    }
}

// F1 in any window opens the guide's section on it, never the contents by default; the guide's
// own test checks that every listed topic is in the guide.
void TestWholeTexts::everyWindowHasAHelpTopic()
{
    QFETCH(QString, window);
    Scene scene;
    QWidget* shown = Windows().value(window)(scene);
    QVERIFY2(shown, "the window did not set itself up");
    const int context = HelpKey::ContextOf(shown);
    QVERIFY2(std::find(HelpContexts::All.begin(), HelpContexts::All.end(), context) !=
                 HelpContexts::All.end(),
             qPrintable(QStringLiteral("help context %1 is no topic of the guide").arg(context)));
}

void TestWholeTexts::accessKeysAreOwnAndLeadSomewhere_data()
{
    AddEveryWindow();
}

void TestWholeTexts::accessKeysAreOwnAndLeadSomewhere()
{
    QFETCH(QString, window);
    Scene scene;
    QWidget* shown = ShownWindow(scene, window);
    QVERIFY2(shown, "the window did not set itself up");
    const QStringList faults = AccessKeyFaults(*shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestWholeTexts::everyFocusableControlIsNamed_data()
{
    AddEveryWindow();
}

void TestWholeTexts::everyFocusableControlIsNamed()
{
    QFETCH(QString, window);
    Scene scene;
    QWidget* shown = ShownWindow(scene, window);
    QVERIFY2(shown, "the window did not set itself up");
    const QStringList faults = UnnamedControls(*shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestWholeTexts::okIsTheDefaultButton_data()
{
    AddEveryWindow();
}

// Enter gives a dialog's OK (or Done): where a window has such a button, it is the default one.
void TestWholeTexts::okIsTheDefaultButton()
{
    QFETCH(QString, window);
    Scene scene;
    QWidget* shown = ShownWindow(scene, window);
    QVERIFY2(shown, "the window did not set itself up");
    static const QStringList confirming = {QStringLiteral("OK"), QStringLiteral("&OK"),
                                           QStringLiteral("Done"), QStringLiteral("&Ok")};
    for (const QPushButton* button : shown->findChildren<QPushButton*>()) {
        if (button->isVisibleTo(shown) && confirming.contains(button->text()))
            QVERIFY2(button->isDefault(),
                     qPrintable(button->text() + QStringLiteral(" is not "
                                                                "the default")));
    }
}

void TestWholeTexts::messageBoxShowsItsWholeText_data()
{
    AddScales();
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
}

void TestWholeTexts::messageBoxShowsItsWholeText()
{
    QFETCH(double, scale);
    const ScaledFont font(scale);
    TestServices t;
    const QStringList cut = CutTextsOfMessageBox();
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// Where the designed sizes hold the texts, nothing moves: the Locate window keeps its designed
// size and places at the default font.
void TestWholeTexts::defaultFontKeepsTheDesignedPlaces()
{
    Scene scene;
    QWidget* form = Windows().value(QStringLiteral("Locate"))(scene);
    QCOMPARE(form->size(), QSize(318, 130));
    form->show();
    QApplication::processEvents();
    QCOMPARE(form->size(), QSize(318, 130));
    QCOMPARE(form->findChild<QWidget*>(QStringLiteral("Browse"))->geometry(),
             QRect(216, 96, 92, 25));
}

// A window that is already up grows when the font grows, and its texts show whole again.
void TestWholeTexts::growingFollowsAFontChange()
{
    Scene scene;
    QWidget* form = Windows().value(QStringLiteral("New Student"))(scene);
    form->show();
    QApplication::processEvents();
    const QSize before = form->size();
    const ScaledFont font(1.5);
    QApplication::processEvents();
    QVERIFY(form->height() > before.height());
    const QStringList cut = CutTexts(*form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestWholeTexts)
#include "tst_WholeTexts.moc"
