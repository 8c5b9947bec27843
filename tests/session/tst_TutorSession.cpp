#include "CourseFixture.h"
#include "FakeProgramStarter.h"
#include "FakeSound.h"
#include "FaultyDisk.h"
#include "ReadOnlyPath.h"
#include "TestServices.h"
#include "common/Dialogs.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Platform.h"
#include "course/Task.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "session/TutorSession.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "tutor/Assistant.h"
#include "tutor/QuestionWindows.h"
#include "tutor/Responses.h"
#include "tutor/ResultsWindow.h"
#include "tutor/Tutor.h"

#include <QFile>
#include <QQueue>
#include <QSaveFile>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Everything the session shows, in the order it shows it: bar calls, question windows, the
// guide's windows and message boxes, one line each.
struct EventLog
{
    explicit EventLog(ScriptedDialogs& dialogs) : dialogs(dialogs) {}
    void Add(const QString& line)
    {
        Drain();
        lines.append(Flat(line));
    }
    void Drain()
    {
        for (const QString& line : dialogs.TakeTranscript())
            lines.append(Flat(line));
    }
    // Line breaks as "/", the test's own directory as "~".
    QString Flat(QString line) const
    {
        line.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
        return root.isEmpty() ? line : line.replace(root, QStringLiteral("~"));
    }
    QStringList Take()
    {
        Drain();
        return std::exchange(lines, {});
    }
    ScriptedDialogs& dialogs;
    QStringList lines;
    QString root;
};

class LogBar : public AppBarView
{
public:
    LogBar(EventLog& log, const QString& labsPath) : m_log(log), m_labsPath(labsPath) {}
    void SetSessionLabels(const QString&, const QString&) override {}
    void LayoutAppBar() override {}
    void PlaceBar(int, int, int, int) override {}
    void BarGeometry(int& left, int& top, int& width, int& height) const override
    {
        left = top = width = height = 0;
    }
    void SetTitle(const QString& title) override { m_log.Add(QStringLiteral("Title ") + title); }
    void SetTutorMode(bool on) override
    {
        m_log.Add(QStringLiteral("TutorMode ") + QString::number(on));
    }
    void SetTopMost(bool on) override
    {
        m_log.Add(QStringLiteral("TopMost ") + QString::number(on));
    }
    bool ShowLab(const QString& file) override
    {
        if (file.isEmpty() || docsMissing)
            return false;
        m_log.Add(QStringLiteral("ShowLab ") + QDir(m_labsPath).relativeFilePath(file));
        return true;
    }
    void HideLab() override { m_log.Add(QStringLiteral("HideLab")); }
    void ShowMapItem(CourseObject* object) override
    {
        m_log.Add(QStringLiteral("Map ") + QString::number(object->ID));
    }
    void UpdateMapIcon(CourseObject* object) override
    {
        m_log.Add(QStringLiteral("Icon ") + QString::number(object->ID));
    }
    void EnableTutorTimer(bool on) override { timerOn = on; }
    bool WindowExists(quint64 window) const override { return liveWindows.contains(window); }

    bool timerOn = false;
    bool docsMissing = false;
    QSet<quint64> liveWindows;

private:
    EventLog& m_log;
    QString m_labsPath;
};

class LogQuestions : public QuestionWindows
{
public:
    explicit LogQuestions(EventLog& log) : m_log(log) {}
    bool Present(const QuestionParams& params) override
    {
        m_log.Add(QStringLiteral("Ask ") + QString::number(params.Type) + QLatin1Char(' ') +
                  params.Heading + params.CountText +
                  (params.PreTest ? QStringLiteral(" pre") : QStringLiteral(" post")) +
                  QStringLiteral(" | ") + params.Annotation);
        m_up = true;
        return true;
    }
    void Close() override
    {
        m_log.Add(QStringLiteral("Close"));
        m_up = false;
    }
    bool IsUp() const override { return m_up; }
    QuestionAnswer LastAnswer() const override { return m_answer; }
    void Answer(const QuestionAnswer& answer)
    {
        m_answer = answer;
        m_up = false;
    }

private:
    EventLog& m_log;
    QuestionAnswer m_answer;
    bool m_up = false;
};

class LogResults : public ResultsWindow
{
public:
    explicit LogResults(EventLog& log) : m_log(log) {}
    bool Show(CourseObject* object) override
    {
        m_log.Add(QStringLiteral("Report ") + QString::number(object->ID));
        m_up = true;
        return true;
    }
    void Close() override
    {
        m_log.Add(QStringLiteral("Close report"));
        m_up = false;
    }
    bool IsUp() const override { return m_up; }
    void ClosedByStudent() { m_up = false; }

private:
    EventLog& m_log;
    bool m_up = false;
};

class LogAssistantWindow : public AssistantWindow
{
public:
    explicit LogAssistantWindow(EventLog& log) : m_log(log) {}
    void ShowMessage(const QString& text) override
    {
        m_log.Add(QStringLiteral("Say ") + Flat(text));
    }
    void CloseMessage() override {}
    int RunRequest(const QString& text, const QList<AssistantButton>&) override
    {
        const int code = m_presses.isEmpty() ? ResponseCancel : m_presses.dequeue();
        if (onRequest)
            onRequest();
        m_log.Add(QStringLiteral("Request ") + Flat(text) + QStringLiteral(" -> ") +
                  QString::number(code));
        return code;
    }
    QQueue<int> m_presses;
    // Runs while a request is up, as a click elsewhere in the program would.
    std::function<void()> onRequest;

private:
    static QString Flat(QString text)
    {
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
    }
    EventLog& m_log;
};

const QStringList Questions = {
    QStringLiteral("INSERT INTO Question (ID, TaskID, Number, Type, Name, Question, AnswerInt, "
                   "AnswerText) VALUES (1, 1001, 1, 1, 'Saved', 'Is it saved?', 1, ''), "
                   "(2, 1000, 1, 2, 'Pick', 'Which?', 3, ''), "
                   "(3, 1000, 2, 3, 'Capital', 'Where?', 0, 'Paris'), "
                   "(4, 1010, 1, 1, 'Only', 'True?', 2, '')"),
    QStringLiteral("INSERT INTO Choice (ID, QuestionID, Number, Value) VALUES (20, 2, 1, 'one'), "
                   "(21, 2, 2, 'two'), (22, 2, 3, 'three')"),
    QStringLiteral("INSERT INTO Question (ID, TaskID, Number, Type, Name, Question, AnswerInt) "
                   "VALUES (5, 1002, 1, 4, 'Odd', 'Odd?', 1), (6, 1002, 2, 1, 'Next', 'Next?', 1)"),
    QStringLiteral("UPDATE Task SET Questions = 1 WHERE ID = 1010"),
    QStringLiteral("UPDATE Task SET Questions = 2 WHERE ID = 1002"),
};

} // namespace

// The tutor session from start to stop against a recording bar, question windows and guide:
// which windows open in which order, what the journal holds afterwards.
class TestTutorSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void session_data();
    void session();
    void markAsDoneTwiceRunsOneStep();
    void stopDropsThePendingStep();
    void stepWaitsForTheWindowToGo();
    void startingOverARunningTutor();
    void confirmStop_data();
    void confirmStop();
    void skipDropsTheOldWindowsStep();
    void stopDuringAStepWaitsForItsEnd();
    void unknownQuestionTypeIsReported();
    void testOutNeedsEnoughSureAnswers_data();
    void testOutNeedsEnoughSureAnswers();
    void skipAllOnTheSecondOfFive();
    void markAsDoneSavesAndQuitsTheLab();
    void diskFailures_data();
    void diskFailures();
    void labEnd_data();
    void labEnd();
    void refusedSaveCanBeMendedAndDoneAgain();
    void readOnlyTaskDirectoryStopsTheLab();
    void exitEndsTheLabProgramsLeft();

private:
    // Skill IDs, a negative number standing for a goal, then task IDs.
    void Start(const QList<qint32>& tasks, const QList<qint32>& branches = {});
    void Run(const QString& action);
    QString Journal() const;
    // Gives task 1010 count questions: its own, then questions 7 onwards (true/false, true).
    void AddQuestionsToTask1010(int count);
    Student& Prefs() { return *appSession().CurrentStudent; }

    // Arms the disk (or, for "fsize", a file-size limit of one byte) with the named fault.
    void FailDisk(const QString& fault);
    void HealDisk();
    // The Student row's saved workspace values: "syllabus N, help a,b,c,d".
    QString SavedWorkspace() const;

    std::unique_ptr<FaultyDisk> m_disk;
    std::optional<rlimit> m_fileLimit;
    std::unique_ptr<TestServices> m_t;
    std::unique_ptr<CourseFixture> m_fixture;
    std::unique_ptr<EventLog> m_log;
    std::unique_ptr<LogBar> m_bar;
    std::unique_ptr<LogQuestions> m_questions;
    std::unique_ptr<LogResults> m_results;
    std::unique_ptr<LogAssistantWindow> m_window;
    std::unique_ptr<FakeSound> m_sound;
    FakeProgramStarter m_programs;
    std::unique_ptr<Assistant> m_assistant;
    Syllabus m_syllabus;
    quint64 m_nextWindow = 100;
};

void TestTutorSession::init()
{
    // Before any database opens: every connection of the test goes through it.
    m_disk = std::make_unique<FaultyDisk>();
    m_t = std::make_unique<TestServices>();
    m_fixture = std::make_unique<CourseFixture>(*m_t, Questions);
    const QString bin = m_t->Dir() + QStringLiteral("/bin");
    CourseFixture::WriteFile(bin + QStringLiteral("/editor"), "#!/bin/sh\n");
    CourseFixture::WriteFile(m_fixture->courseDir + QStringLiteral("/LabFiles/Task001/notes.txt"),
                             "notes\n");
    CourseFixture::WriteFile(m_fixture->courseDir + QStringLiteral("/LabFiles/Task001/Lab.htm"),
                             "<p>lab</p>");
    m_fixture->ChangeJournal({QStringLiteral("UPDATE Platform SET File = 'editor', DefPath = '") +
                              bin + QStringLiteral("', ClassMain = 'Editor'")});
    m_t->globals.LabsPath = m_fixture->courseDir + QStringLiteral("/LabFiles");
    QVERIFY(m_fixture->OpenForStudent(*m_t));
    m_t->globals.StudentLoggedIn = true;
    Session& session = appSession();
    session.CurrentStudent = std::make_unique<Student>(session);
    Prefs().PassingScore = 80;
    Prefs().AutoLaunch = -1;
    // The lab's end saves without asking, unless a case says otherwise.
    Prefs().AutoSave = -1;
    Prefs().ShowAnswer = -1;
    m_log = std::make_unique<EventLog>(m_t->dialogs);
    m_log->root = m_t->Dir();
    m_bar = std::make_unique<LogBar>(*m_log, m_t->globals.LabsPath);
    m_questions = std::make_unique<LogQuestions>(*m_log);
    m_results = std::make_unique<LogResults>(*m_log);
    m_window = std::make_unique<LogAssistantWindow>(*m_log);
    m_sound = std::make_unique<FakeSound>(m_t->clock);
    m_assistant = std::make_unique<Assistant>(*m_window, *m_sound, m_programs);
    Services::Current().assistant = m_assistant.get();
    session.Bar = m_bar.get();
    session.Questions = m_questions.get();
    session.Results = m_results.get();
    // Every lab program starts and shows its window at once, and ends on its quit keys.
    for (qint64 pid = 4000; pid < 4010; ++pid) {
        FakeWindowSystem::Window shown;
        shown.className = QStringLiteral("Editor");
        shown.pid = pid;
        shown.closesOnKeys = {{'q', KeyModifier::Control}};
        m_t->windows.AddWindow(shown);
    }
    m_t->windows.FocusedPid = 4000;
}

void TestTutorSession::cleanup()
{
    Session& session = appSession();
    session.CurrentTutor.reset();
    session.Bar = nullptr;
    session.Questions = nullptr;
    session.Results = nullptr;
    session.CurrentStudent.reset();
    session.CurrentCourse.reset();
    m_assistant.reset();
    m_fixture.reset();
    m_t.reset();
    HealDisk();
    m_disk.reset();
}

void TestTutorSession::Start(const QList<qint32>& tasks, const QList<qint32>& branches)
{
    Course& course = *appSession().CurrentCourse;
    m_syllabus.List.clear();
    for (qint32 id : branches)
        m_syllabus.List.append(id < 0 ? course.GetObject(ObjectType::Goal, -id)
                                      : course.GetObject(ObjectType::Skill, id));
    for (qint32 id : tasks)
        m_syllabus.List.append(course.GetObject(ObjectType::Task, id));
    StartTutor(&m_syllabus);
}

// "answer R N [text]" closes the question window with response R and answer N; "done" presses
// "Mark As Done"; "report" closes the progress report; "skip" "Mark As Skipped"; "stop" "Stop
// Tutor"; "again" starts the same syllabus anew; "press C" scripts the guide's answer C to its next
// request; "box C" the answer C to the next message box; "failstart" makes the next program start
// fail; "failcopy" puts a file where task 1001's lab directory belongs; "faildocs" loses every
// learning file; "check T [hint]" gives task 1001 a check that notes.txt contains T; "labcheck
// back|anyway|solution" scripts the next "Lab Check" window; "write T" is the student's notes.txt.
void TestTutorSession::Run(const QString& action)
{
    const QStringList words = action.split(QLatin1Char(' '));
    if (words[0] == QStringLiteral("press")) {
        m_window->m_presses.enqueue(words[1].toInt());
    } else if (words[0] == QStringLiteral("box")) {
        m_t->dialogs.Answer(words[1].toInt());
    } else if (words[0] == QStringLiteral("faildocs")) {
        m_bar->docsMissing = true;
    } else if (words[0] == QStringLiteral("again")) {
        StartTutor(&m_syllabus);
    } else if (words[0] == QStringLiteral("failstart")) {
        m_t->windows.ScriptStart(0, 70); // permission denied
    } else if (words[0] == QStringLiteral("failcopy")) {
        // A file where the student's task directory belongs.
        CourseFixture::WriteFile(m_fixture->studentDir + QStringLiteral("/Task001"), "in the way");
    } else if (words[0] == QStringLiteral("answer")) {
        m_questions->Answer(
            {words[1].toInt(), qint16(words[2].toInt()), words.mid(3).join(QLatin1Char(' '))});
        RequestTutorStep(m_nextWindow++);
        while (appSession().StepPending)
            RequestTutorStep();
    } else if (words[0] == QStringLiteral("report")) {
        m_results->ClosedByStudent();
        RequestTutorStep(m_nextWindow++);
        while (appSession().StepPending)
            RequestTutorStep();
    } else if (words[0] == QStringLiteral("done")) {
        RequestTutorStep();
        RequestTutorStep();
    } else if (words[0] == QStringLiteral("check")) {
        const QString hint = words.mid(2).join(QLatin1Char(' '));
        QString detail;
        QVERIFY(appSession().CurrentCourse->DB->Execute(
                    Sql(QStringLiteral("INSERT INTO LabCheck (TaskID, Number, Kind, File, Text, "
                                       "Hint) VALUES (1001, (SELECT COUNT(*) + 1 FROM LabCheck), "
                                       "'contains', 'notes.txt', ?, ?)"),
                        {words[1], hint}),
                    detail) == 0);
    } else if (words[0] == QStringLiteral("labcheck")) {
        m_t->dialogs.AnswerLabCheck(words[1] == QStringLiteral("back") ? LabCheckChoice::BackToLab
                                    : words[1] == QStringLiteral("anyway")
                                        ? LabCheckChoice::DoneAnyway
                                        : LabCheckChoice::ShowSolution);
    } else if (words[0] == QStringLiteral("write")) {
        CourseFixture::WriteFile(m_fixture->studentDir + QStringLiteral("/Task001/notes.txt"),
                                 words.mid(1).join(QLatin1Char(' ')).toUtf8());
    } else if (words[0] == QStringLiteral("skip")) {
        SkipTutorTask();
    } else if (words[0] == QStringLiteral("stop")) {
        StopTutor();
    }
}

// Each task as ID:done/skipped, every answer row as Pre|Post ID:answered correct sure skipped, then
// every run of a lab check as Run<run number>:<check ID>:passed or failed.
QString TestTutorSession::Journal() const
{
    Course& course = *appSession().CurrentCourse;
    QStringList parts;
    std::unique_ptr<RecordSet> rows;
    OpenRecords(*course.DB, Sql("SELECT ID, Done, TaskSkipped FROM Task ORDER BY ID"), rows);
    for (; !rows->IsEOF(); rows->MoveNext()) {
        QString state = GetBoolField(*rows, QStringLiteral("Done")) ? QStringLiteral("done")
                                                                    : QStringLiteral("open");
        if (GetBoolField(*rows, QStringLiteral("TaskSkipped")))
            state = QStringLiteral("skipped");
        parts.append(QString::number(GetLongField(*rows, QStringLiteral("ID"))) + QLatin1Char(':') +
                     state);
    }
    for (const QString& table : {QStringLiteral("PreAnswers"), QStringLiteral("Answers")}) {
        OpenRecords(*course.DB,
                    Sql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ID")),
                    rows);
        for (; !rows->IsEOF(); rows->MoveNext()) {
            QString flags;
            for (const char* column : {"Answered", "Correct", "Sure", "Skipped"})
                flags += GetBoolField(*rows, QString::fromLatin1(column)) ? QLatin1Char('1')
                                                                          : QLatin1Char('0');
            parts.append(table.left(3) +
                         QString::number(GetLongField(*rows, QStringLiteral("ID"))) +
                         QLatin1Char(':') + flags);
        }
    }
    OpenRecords(*course.DB, Sql("SELECT RunNumber, CheckID, Passed FROM LabCheckRun ORDER BY ID"),
                rows);
    for (; !rows->IsEOF(); rows->MoveNext())
        parts.append(
            QStringLiteral("Run%1:%2:%3")
                .arg(GetLongField(*rows, QStringLiteral("RunNumber")))
                .arg(GetLongField(*rows, QStringLiteral("CheckID")))
                .arg(GetBoolField(*rows, QStringLiteral("Passed")) ? u"passed"_s : u"failed"_s));
    return parts.join(QLatin1Char(' '));
}

void TestTutorSession::FailDisk(const QString& fault)
{
    if (fault == QStringLiteral("fsize")) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        m_fileLimit = saved;
        rlimit tiny = saved;
        tiny.rlim_cur = 1;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
        return;
    }
    const FaultyDisk::Fault kind = fault == QStringLiteral("full") ? FaultyDisk::Fault::Full
                                   : fault == QStringLiteral("ioerr")
                                       ? FaultyDisk::Fault::IoError
                                       : FaultyDisk::Fault::ReadOnlyJournal;
    m_disk->FailAfter(0, kind);
}

void TestTutorSession::HealDisk()
{
    if (m_disk)
        m_disk->Heal();
    if (m_fileLimit) {
        const rlimit saved = *std::exchange(m_fileLimit, std::nullopt);
        ::setrlimit(RLIMIT_FSIZE, &saved);
    }
}

QString TestTutorSession::SavedWorkspace() const
{
    std::unique_ptr<RecordSet> row;
    OpenRecords(*appSession().CurrentCourse->DB, Sql("SELECT SyllabusID, OfferedHelp FROM Student"),
                row);
    return QStringLiteral("syllabus ") +
           QString::number(GetLongField(*row, QStringLiteral("SyllabusID"))) +
           QStringLiteral(", help ") + GetStrField(*row, QStringLiteral("OfferedHelp"));
}

// Each write of the student's work on a disk that fails: an answer, the end of a task, the lab
// files, the settings. The student is told what was not saved and why, and may try again once
// room is made, or stop; whatever was saved before stays, and nothing not saved looks saved.
void TestTutorSession::diskFailures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("retry");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("journal");

    const QString full = u"The disk is full.  Make room on it and try again."_s;
    const QString ioerr = u"A disk or network drive could not be read or written.  Check that it "
                          "is connected and try again."_s;
    const QString readonly = u"The program may not read or change a file it needs.  Check that "
                             "you may write to that folder, or ask your instructor."_s;
    const QString tryAgain = u"//Choose Retry to try again, or Cancel to stop the session.  "
                             "Everything saved before is kept.|5"_s;
    const QStringList ending{u"TutorMode 0"_s, u"TopMost 0"_s,
                             u"Title Korilo Control Center - Linux Text"_s};
    const QStringList syllabusDone = QStringList{u"Say Congratulations!  You have completed your "
                                                 "syllabus."_s} +
                                     ending;

    // Task 3 - Third: its first answer is saved, then the disk fails under the second.
    const QStringList pretest{u"TutorMode 1"_s,
                              u"Map 1000"_s,
                              u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                              u"Request Beginning pretest for task://Third -> 503"_s,
                              u"Ask 2 Pick (1 of 2) pre | The correct answer is \"C\"."_s,
                              u"Ask 3 Capital (2 of 2) pre | The correct answer is \"Paris\"."_s};
    const QString answerLost = u"Question|Korilo Workshop|Your answer to question 2 of task 3 - "
                               "Third was not saved.//"_s;
    // Task 2 - Second is done; the disk fails as task 1 - First ends.
    const QStringList twoTasks{
        u"TutorMode 1"_s,
        u"Map 1002"_s,
        u"Title Korilo Workshop - Task 2 - Linux Text"_s,
        u"Icon 1002"_s,
        u"Request Congratulations!  You have completed the task Second.  Do you want to continue "
        "with the next task in your syllabus? -> 501"_s,
        u"Map 1001"_s,
        u"Title Korilo Workshop - Task 1 - Linux Text"_s};
    const QString endLost =
        u"Question|Korilo Workshop|The end of task 1 - First was not recorded.//"_s;
    // Task 1 - First: tested out, the disk failing as the test-out is recorded.
    const QStringList testOut{
        u"TutorMode 1"_s,
        u"Map 1001"_s,
        u"Title Korilo Workshop - Task 1 - Linux Text"_s,
        u"Request Beginning pretest for task://First -> 503"_s,
        u"Ask 1 Saved (1 of 1) pre | The correct answer is \"True\"."_s,
        u"Request You have confidently answered the questions correctly.  Would you like to skip "
        "this task? -> 501"_s};
    for (const auto& [fault, reason] : {std::pair{u"full"_s, full}, std::pair{u"ioerr"_s, ioerr},
                                        std::pair{u"readonly"_s, readonly}}) {
        QTest::addRow("answer, %s, retried", qPrintable(fault))
            << u"answer"_s << fault << true
            << pretest + QStringList{answerLost + reason + tryAgain, u"Icon 1000"_s} + syllabusDone
            << u"1000:done 1001:open 1002:open 1010:open Pre2:1010 Pre3:1110"_s;
        QTest::addRow("answer, %s, stopped", qPrintable(fault))
            << u"answer"_s << fault << false
            << pretest + QStringList{answerLost + reason + tryAgain} + ending
            << u"1000:open 1001:open 1002:open 1010:open Pre2:1010"_s;
        QTest::addRow("task done, %s, retried", qPrintable(fault))
            << u"done"_s << fault << true
            << twoTasks + QStringList{endLost + reason + tryAgain, u"Icon 1001"_s} + syllabusDone
            << u"1000:open 1001:done 1002:done 1010:open"_s;
        QTest::addRow("task done, %s, stopped", qPrintable(fault))
            << u"done"_s << fault << false
            << twoTasks + QStringList{endLost + reason + tryAgain} + ending
            << u"1000:open 1001:open 1002:done 1010:open"_s;
        QTest::addRow("test-out, %s, retried", qPrintable(fault))
            << u"testout"_s << fault << true
            << testOut + QStringList{endLost + reason + tryAgain, u"Icon 1001"_s} + syllabusDone
            << u"1000:open 1001:done 1002:open 1010:open Pre1:1110 Ans1:1110"_s;
        QTest::addRow("test-out, %s, stopped", qPrintable(fault))
            << u"testout"_s << fault << false
            << testOut + QStringList{endLost + reason + tryAgain} + ending
            << u"1000:open 1001:open 1002:open 1010:open Pre1:1110"_s;
        QTest::addRow("settings, %s, retried", qPrintable(fault))
            << u"settings"_s << fault << true
            << QStringList{u"Question|Korilo Workshop|Your settings were not saved.//"_s + reason +
                           u"//Choose Retry to try again, or Cancel to go on without saving "
                           "them.|5"_s}
            << u"syllabus 7, help 1,2,3,4"_s;
        QTest::addRow("settings, %s, given up", qPrintable(fault))
            << u"settings"_s << fault << false
            << QStringList{u"Question|Korilo Workshop|Your settings were not saved.//"_s + reason +
                           u"//Choose Retry to try again, or Cancel to go on without saving "
                           "them.|5"_s}
            << u"syllabus 0, help 0,0,0,0"_s;
    }
    const QStringList labUp{u"TutorMode 1"_s, u"Map 1001"_s,
                            u"Title Korilo Workshop - Task 1 - Linux Text"_s, u"TopMost 1"_s,
                            u"ShowLab Task001/Lab.htm"_s};
    const QString labLost = u"Question|Korilo Workshop|The lab files of task 1 - First were not "
                            "copied to your folder:/~/students/ann/Task001//"_s +
                            full + tryAgain;
    QTest::newRow("lab files, file-size limit, retried")
        << u"lab"_s << u"fsize"_s << true
        << labUp + QStringList{labLost, u"HideLab"_s, u"TopMost 0"_s, u"Icon 1001"_s} + syllabusDone
        << u"1000:open 1001:done 1002:open 1010:open Lab.htm notes.txt"_s;
    QTest::newRow("lab files, file-size limit, stopped")
        << u"lab"_s << u"fsize"_s << false << labUp + QStringList{labLost, u"HideLab"_s} + ending
        << u"1000:open 1001:open 1002:open 1010:open"_s;
}

void TestTutorSession::diskFailures()
{
    QFETCH(QString, path);
    QFETCH(QString, fault);
    QFETCH(bool, retry);
    QFETCH(QStringList, expected);
    QFETCH(QString, journal);
    Prefs().PreTest = Prefs().Labs = Prefs().PostTest = Prefs().Results = 0;
    if (retry)
        m_t->dialogs.AnswerWith([this] {
            HealDisk();
            return MsgBox::Retry;
        });
    else
        m_t->dialogs.Answer(MsgBox::Cancel);
    QString state;
    if (path == QStringLiteral("answer")) {
        Prefs().PreTest = -1;
        Run(u"press 503"_s);
        Start({1000});
        Run(u"answer 0 1"_s); // wrong, and saved
        FailDisk(fault);
        Run(u"answer 0 0 Paris"_s);
    } else if (path == QStringLiteral("testout")) {
        Prefs().PreTest = -1;
        Run(u"press 503"_s);
        Run(u"press 501"_s);
        // The disk fails while the test-out is offered, after the pretest's answer was saved.
        m_window->onRequest = [this, fault, requests = 0]() mutable {
            if (++requests == 2)
                FailDisk(fault);
        };
        Start({1001});
        Run(u"answer 0 1"_s);
    } else if (path == QStringLiteral("done")) {
        Run(u"press 501"_s);
        m_window->onRequest = [this, fault] { FailDisk(fault); };
        Start({1002, 1001});
    } else if (path == QStringLiteral("lab")) {
        Prefs().Labs = -1;
        FailDisk(fault);
        Start({1001});
        Run(u"done"_s);
        const QDir copies(m_fixture->studentDir + QStringLiteral("/Task001"));
        state = copies.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase).join(u' ');
    } else {
        m_fixture->ChangeJournal({u"UPDATE Student SET StudentID = 'ann', Inited = -1"_s});
        Prefs().ID = u"ann"_s;
        for (int help = 0; help < 4; ++help)
            Prefs().LetOfferedHelp(help, qint16(help + 1));
        appSession().CurrentSyllabus = std::make_unique<Syllabus>();
        appSession().CurrentSyllabus->ID = 7;
        FailDisk(fault);
        Prefs().SaveSettings(Student::SaveWorkspace);
        HealDisk();
        state = SavedWorkspace();
    }
    HealDisk();
    const QStringList log = m_log->Take();
    if (log != expected)
        qWarning().noquote() << "log:\n" << log.join(QLatin1Char('\n'));
    QCOMPARE(log, expected);
    if (path == QStringLiteral("settings"))
        QCOMPARE(state, journal);
    else
        QCOMPARE((Journal() + u' ' + state).trimmed(), journal);
}

void TestTutorSession::session_data()
{
    QTest::addColumn<QString>("prefs"); // PreTest Labs PostTest Results as 0/1
    QTest::addColumn<QList<qint32>>("tasks");
    QTest::addColumn<QList<qint32>>("branches"); // skills; a negative ID is a goal
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("journal");

    using Ids = QList<qint32>;
    QTest::newRow("every phase off")
        << u"0000"_s << Ids{} << Ids{100} << QStringList{u"press 501"_s, u"press 501"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Icon 1001"_s,
                       u"Request Congratulations!  You have completed the task First.  Do you want to continue with the next task in your syllabus? -> 501"_s,
                       u"Map 1002"_s,
                       u"Title Korilo Workshop - Task 2 - Linux Text"_s,
                       u"Icon 1002"_s,
                       u"Request Congratulations!  You have completed the task Second.  Do you want to continue with the next task in your syllabus? -> 501"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"Icon 1000"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:done 1001:done 1002:done 1010:open"_s;
    QTest::newRow("a goal in course order")
        << u"0000"_s << Ids{} << Ids{-10}
        << QStringList{u"press 501"_s, u"press 501"_s, u"press 501"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Icon 1001"_s,
                       u"Request Congratulations!  You have completed the task First.  Do you want to continue with the next task in your syllabus? -> 501"_s,
                       u"Map 1002"_s,
                       u"Title Korilo Workshop - Task 2 - Linux Text"_s,
                       u"Icon 1002"_s,
                       u"Request Congratulations!  You have completed the task Second.  Do you want to continue with the next task in your syllabus? -> 501"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"Icon 1000"_s,
                       u"Request Congratulations!  You have completed the skill Open.  Do you want to continue with the next task in your syllabus? -> 501"_s,
                       u"Map 1010"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Icon 1010"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:done 1001:done 1002:done 1010:done"_s;
    QTest::newRow("nothing left to do")
        << u"1111"_s << Ids{} << Ids{-11} << QStringList()
        << QStringList{u"TutorMode 1"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s, u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open"_s;
    QTest::newRow("pretest tested out")
        << u"1000"_s << Ids{1001} << Ids{}
        << QStringList{u"press 503"_s, u"answer 0 1"_s, u"press 501"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Request Beginning pretest for task://First -> 503"_s,
                       u"Ask 1 Saved (1 of 1) pre | The correct answer is \"True\"."_s,
                       u"Request You have confidently answered the questions correctly.  Would you like to skip this task? -> 501"_s,
                       u"Icon 1001"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open Pre1:1110 Ans1:1110"_s;
    QTest::newRow("test-out declined: lab, post-test")
        << u"1111"_s << Ids{1001} << Ids{}
        << QStringList{u"press 503"_s, u"answer 0 1"_s, u"press 502"_s,
                       u"done"_s,      u"answer 1 1"_s, u"report"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Request Beginning pretest for task://First -> 503"_s,
                       u"Ask 1 Saved (1 of 1) pre | The correct answer is \"True\"."_s,
                       u"Request You have confidently answered the questions correctly.  Would you like to skip this task? -> 502"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Say Beginning post-test for task://First"_s,
                       u"Ask 1 Saved (1 of 1) post | The correct answer is \"True\"."_s,
                       u"Icon 1001"_s,
                       u"Report 1001"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open Pre1:1110 Ans1:1100"_s;
    QTest::newRow("pretest skipped: lab, post-test skipped")
        << u"1110"_s << Ids{1001} << Ids{}
        << QStringList{u"press 516"_s, u"done"_s, u"answer 2 -1"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Request Beginning pretest for task://First -> 516"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Say Beginning post-test for task://First"_s,
                       u"Ask 1 Saved (1 of 1) post | The correct answer is \"True\"."_s,
                       u"Icon 1001"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open Ans1:1001"_s;
    QTest::newRow("lab without document: next task")
        << u"0100"_s << Ids{1002, 1001} << Ids{} << QStringList{u"box 6"_s, u"done"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1002"_s,
                       u"Title Korilo Workshop - Task 2 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Question|Korilo Workshop|Unable to find the learning file.//(The course names none for this task.)//Do you want to continue with the next task in your syllabus?|4"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Icon 1001"_s,
                       u"Message|Korilo Workshop|This task could not be started and is still to do://Task 2 - Second: Unable to find the learning file. (The course names none for this task.)"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open"_s;
    QTest::newRow("lab files cannot be made")
        << u"0100"_s << Ids{1001, 1002} << Ids{} << QStringList{u"failcopy"_s, u"box 6"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Question|Korilo Workshop|Error creating the lab files.//~/students/ann/Task001//Do you want to continue with the next task in your syllabus?|4"_s,
                       u"Map 1002"_s,
                       u"Title Korilo Workshop - Task 2 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Message|Korilo Workshop|These tasks could not be started and are still to do://Task 1 - First: Error creating the lab files. ~/students/ann/Task001/Task 2 - Second: Unable to find the learning file. (The course names none for this task.)"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open"_s;
    QTest::newRow("platform cannot start")
        << u"0100"_s << Ids{1001, 1002} << Ids{} << QStringList{u"failstart"_s, u"box 6"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Question|Korilo Workshop|Unable to launch this task's platform.//Editor//Do you want to continue with the next task in your syllabus?|4"_s,
                       u"Map 1002"_s,
                       u"Title Korilo Workshop - Task 2 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Message|Korilo Workshop|These tasks could not be started and are still to do://Task 1 - First: Unable to launch this task's platform. Editor/Task 2 - Second: Unable to find the learning file. (The course names none for this task.)"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open"_s;
    QTest::newRow("lab fails after pretest: next task")
        << u"1100"_s << Ids{1010, 1000} << Ids{}
        << QStringList{u"press 503"_s, u"press 503"_s, u"box 6"_s, u"answer 1 2"_s, u"stop"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1010"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Request Beginning pretest for task://Only -> 503"_s,
                       u"Ask 1 Only (1 of 1) pre | The correct answer is \"False\"."_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Question|Korilo Workshop|Unable to find the learning file.//(The course names none for this task.)//Do you want to continue with the next task in your syllabus?|4"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"Request Beginning pretest for task://Third -> 503"_s,
                       u"Ask 2 Pick (1 of 2) pre | The correct answer is \"C\"."_s,
                       u"Close"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open Pre4:1100"_s;
    QTest::newRow("skip in pretest and in lab")
        << u"1110"_s << Ids{1001, 1000, 1002} << Ids{}
        << QStringList{u"press 503"_s, u"skip"_s, u"press 516"_s, u"skip"_s, u"press 516"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Request Beginning pretest for task://First -> 503"_s,
                       u"Ask 1 Saved (1 of 1) pre | The correct answer is \"True\"."_s,
                       u"Close"_s,
                       u"Icon 1001"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"Request Beginning pretest for task://Third -> 516"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task003/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Icon 1000"_s,
                       u"Map 1002"_s,
                       u"Title Korilo Workshop - Task 2 - Linux Text"_s,
                       u"Request Beginning pretest for task://Second -> 516"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Message|Korilo Workshop|This task could not be started and is still to do://Task 2 - Second: Unable to find the learning file. (The course names none for this task.)"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:skipped 1001:skipped 1002:open 1010:open"_s;
    QTest::newRow("skip in post-test: next task")
        << u"0011"_s << Ids{1000, 1001} << Ids{} << QStringList{u"skip"_s, u"stop"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"Say Beginning post-test for task://Third"_s,
                       u"Ask 2 Pick (1 of 2) post | The correct answer is \"C\"."_s,
                       u"Close"_s,
                       u"Icon 1000"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Say Beginning post-test for task://First"_s,
                       u"Ask 1 Saved (1 of 1) post | The correct answer is \"True\"."_s,
                       u"Close"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:skipped 1001:open 1002:open 1010:open"_s;
    QTest::newRow("skip while the report is up")
        << u"0011"_s << Ids{1001, 1002} << Ids{}
        << QStringList{u"answer 0 1"_s, u"skip"_s, u"press 502"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Say Beginning post-test for task://First"_s,
                       u"Ask 1 Saved (1 of 1) post | The correct answer is \"True\"."_s,
                       u"Icon 1001"_s,
                       u"Report 1001"_s,
                       u"Close report"_s,
                       u"Request Congratulations!  You have completed the task First.  Do you want to continue with the next task in your syllabus? -> 502"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open Ans1:1110"_s;
    QTest::newRow("skip all on the first of two")
        << u"1000"_s << Ids{1000} << Ids{} << QStringList{u"press 503"_s, u"answer 3 -1"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"Request Beginning pretest for task://Third -> 503"_s,
                       u"Ask 2 Pick (1 of 2) pre | The correct answer is \"C\"."_s,
                       u"Icon 1000"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:done 1001:open 1002:open 1010:open Pre2:1001 Pre3:1001"_s;
    QTest::newRow("unknown question type counted and passed over")
        << u"1000"_s << Ids{1002} << Ids{} << QStringList{u"press 503"_s, u"answer 2 -1"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1002"_s,
                       u"Title Korilo Workshop - Task 2 - Linux Text"_s,
                       u"Request Beginning pretest for task://Second -> 503"_s,
                       u"Ask 1 Next (2 of 2) pre | The correct answer is \"True\"."_s,
                       u"Icon 1002"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:done 1010:open Pre6:1001"_s;
    QTest::newRow("test-out after a skipped pretest")
        << u"1100"_s << Ids{1001} << Ids{}
        << QStringList{u"press 503"_s, u"answer 0 1"_s, u"press 502"_s,   u"stop"_s,
                       u"press 503"_s, u"again"_s,      u"answer 3 -1"_s, u"stop"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Request Beginning pretest for task://First -> 503"_s,
                       u"Ask 1 Saved (1 of 1) pre | The correct answer is \"True\"."_s,
                       u"Request You have confidently answered the questions correctly.  Would you like to skip this task? -> 502"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s,
                       u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"Request Beginning pretest for task://First -> 503"_s,
                       u"Ask 1 Saved (1 of 1) pre | The correct answer is \"True\"."_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open Pre1:1110"_s;
    QTest::newRow("skip then praise")
        << u"0100"_s << Ids{1001, 1000} << Ids{} << QStringList{u"skip"_s, u"stop"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Icon 1001"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task003/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:skipped 1002:open 1010:open"_s;
    QTest::newRow("a failing lab after a done task")
        << u"0100"_s << Ids{1001, 1002, 1000} << Ids{}
        << QStringList{u"press 501"_s, u"box 6"_s, u"done"_s, u"stop"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Icon 1001"_s,
                       u"Request Congratulations!  You have completed the task First.  Do you want to continue with the next task in your syllabus? -> 501"_s,
                       u"Map 1002"_s,
                       u"Title Korilo Workshop - Task 2 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Question|Korilo Workshop|Unable to find the learning file.//(The course names none for this task.)//Do you want to continue with the next task in your syllabus?|4"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task003/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open"_s;
    QTest::newRow("lab checks all pass")
        << u"0100"_s << Ids{1001} << Ids{} << QStringList{u"check notes"_s, u"done"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Icon 1001"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open Run1:1:passed"_s;
    QTest::newRow("a lab check fails, back to the lab, mended")
        << u"0100"_s << Ids{1001} << Ids{}
        << QStringList{u"check notes"_s, u"check milk"_s,           u"labcheck back"_s,
                       u"done"_s,        u"write notes and milk"_s, u"done"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"LabCheck|First|passed: notes.txt contains \"notes\" - notes.txt contains \"notes\" in line 1|failed: notes.txt contains \"milk\" - notes.txt does not contain \"milk\""_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Icon 1001"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open Run1:1:passed Run1:2:failed Run2:1:passed Run2:2:passed"_s;
    QTest::newRow("a lab check fails, done anyway")
        << u"0100"_s << Ids{1001} << Ids{}
        << QStringList{u"check milk Write milk into the notes."_s, u"labcheck anyway"_s, u"done"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"LabCheck|First|failed: notes.txt contains \"milk\" - Write milk into the notes."_s,
                       u"Icon 1001"_s,
                       u"Say Congratulations!  You have completed your syllabus."_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:done 1002:open 1010:open Run1:1:failed"_s;
    QTest::newRow("a lab check fails, the solution shown")
        << u"0100"_s << Ids{1001} << Ids{}
        << QStringList{u"check milk Write milk into the notes."_s, u"labcheck solution"_s,
                       u"done"_s, u"stop"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"LabCheck|First|failed: notes.txt contains \"milk\" - Write milk into the notes."_s,
                       u"Message|Korilo Workshop|There are no answers available for this task."_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open Run1:1:failed"_s;
    QTest::newRow("every lab failing")
        << u"0100"_s << Ids{1001, 1000, 1010} << Ids{} << QStringList{u"faildocs"_s, u"box 6"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Question|Korilo Workshop|Unable to find the learning file.//~/courses/linux/LabFiles/Task001/Lab.htm//Do you want to continue with the next task in your syllabus?|4"_s,
                       u"Map 1000"_s,
                       u"Title Korilo Workshop - Task 3 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Map 1010"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Message|Korilo Workshop|These tasks could not be started and are still to do://Task 1 - First: Unable to find the learning file. ~/courses/linux/LabFiles/Task001/Lab.htm/Task 3 - Third: Unable to find the learning file. ~/courses/linux/LabFiles/Task003/Lab.htm/Task 1 - Only: Unable to find the learning file. (The course names none for this task.)"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open"_s;
    QTest::newRow("every lab failing, stopped at the first")
        << u"0100"_s << Ids{1001, 1000} << Ids{} << QStringList{u"faildocs"_s, u"box 7"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"Question|Korilo Workshop|Unable to find the learning file.//~/courses/linux/LabFiles/Task001/Lab.htm//Do you want to continue with the next task in your syllabus?|4"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open"_s;
    QTest::newRow("stop in the lab")
        << u"0100"_s << Ids{1001} << Ids{} << QStringList{u"stop"_s}
        << QStringList{u"TutorMode 1"_s,
                       u"Map 1001"_s,
                       u"Title Korilo Workshop - Task 1 - Linux Text"_s,
                       u"TopMost 1"_s,
                       u"ShowLab Task001/Lab.htm"_s,
                       u"HideLab"_s,
                       u"TopMost 0"_s,
                       u"TutorMode 0"_s,
                       u"TopMost 0"_s,
                       u"Title Korilo Control Center - Linux Text"_s}
        << u"1000:open 1001:open 1002:open 1010:open"_s;
}

void TestTutorSession::session()
{
    QFETCH(QString, prefs);
    QFETCH(QList<qint32>, tasks);
    QFETCH(QList<qint32>, branches);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, expected);
    QFETCH(QString, journal);
    Prefs().PreTest = prefs[0] == QLatin1Char('1') ? -1 : 0;
    Prefs().Labs = prefs[1] == QLatin1Char('1') ? -1 : 0;
    Prefs().PostTest = prefs[2] == QLatin1Char('1') ? -1 : 0;
    Prefs().Results = prefs[3] == QLatin1Char('1') ? -1 : 0;
    Prefs().AutoSave = -1;
    // The guide's answers and the lab's troubles are set up before the session starts.
    const auto beforeStart = [](const QString& action) {
        return action.startsWith(QStringLiteral("press")) ||
               action.startsWith(QStringLiteral("box")) ||
               action.startsWith(QStringLiteral("fail"));
    };
    for (const QString& action : actions) {
        if (beforeStart(action))
            Run(action);
    }
    Start(tasks, branches);
    for (const QString& action : actions) {
        if (!beforeStart(action))
            Run(action);
    }
    const QStringList log = m_log->Take();
    if (log != expected)
        qWarning().noquote() << "log:\n" << log.join(QLatin1Char('\n'));
    if (Journal() != journal)
        qWarning().noquote() << "journal:" << Journal();
    QCOMPARE(log, expected);
    QCOMPARE(Journal(), journal);
    QVERIFY(!appGlobals().TutorRunning);
    QVERIFY(!appSession().CurrentTutor);
}

void TestTutorSession::markAsDoneTwiceRunsOneStep()
{
    Prefs().Labs = -1;
    Start({1001});
    m_log->Take();
    RequestTutorStep();
    QVERIFY(appSession().StepPending);
    QVERIFY(m_bar->timerOn);
    QCOMPARE(m_log->Take(), QStringList());
    RequestTutorStep();
    QVERIFY(!appSession().StepPending);
    QVERIFY(!m_bar->timerOn);
    QCOMPARE(m_log->Take().first(), QStringLiteral("HideLab"));
}

void TestTutorSession::stopDropsThePendingStep()
{
    Prefs().Labs = -1;
    Start({1001});
    RequestTutorStep();
    StopTutor();
    QVERIFY(!appSession().StepPending);
    QVERIFY(!m_bar->timerOn);
    // The next session does not inherit the old "Mark As Done".
    Start({1001});
    QVERIFY(!appSession().StepPending);
    QCOMPARE(appSession().CurrentTutor->Mode, int(Tutor::Lab));
}

void TestTutorSession::stepWaitsForTheWindowToGo()
{
    Prefs().PreTest = -1;
    m_window->m_presses.enqueue(ResponseOK);
    Start({1001});
    m_log->Take();
    m_bar->liveWindows.insert(7);
    m_questions->Answer({QuestionResponse::Unsure, 1, {}});
    RequestTutorStep(7);
    RequestTutorStep();
    RequestTutorStep();
    QVERIFY(appSession().StepPending);
    QCOMPARE(m_log->Take(), QStringList());
    m_bar->liveWindows.remove(7);
    RequestTutorStep();
    QVERIFY(!appSession().StepPending);
    QVERIFY(!m_log->Take().isEmpty());
    QCOMPARE(Journal().section(QLatin1Char(' '), 4), QStringLiteral("Pre1:1100"));
}

void TestTutorSession::startingOverARunningTutor()
{
    Prefs().Labs = -1;
    Start({1001});
    m_log->Take();
    Start({1001});
    const QStringList log = m_log->Take();
    // The old session's lab ends as a stopped lab does.
    QCOMPARE(log.mid(0, 5),
             (QStringList{QStringLiteral("HideLab"), QStringLiteral("TopMost 0"),
                          QStringLiteral("TutorMode 0"), QStringLiteral("TopMost 0"),
                          QStringLiteral("Title Korilo Control Center - Linux Text")}));
    QVERIFY(log.contains(QStringLiteral("TutorMode 1")));
    QVERIFY(m_t->LogText().contains(QStringLiteral("Should not be a tutor running already.")));
    QVERIFY(appGlobals().TutorRunning);
    QCOMPARE(appSession().CurrentTutor->Mode, int(Tutor::Lab));
}

void TestTutorSession::confirmStop_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("stillRunning");
    QTest::newRow("no session") << false << 0 << true << false;
    QTest::newRow("yes stops it") << true << int(MsgBox::Yes) << true << false;
    QTest::newRow("no keeps it") << true << int(MsgBox::No) << false << true;
}

void TestTutorSession::confirmStop()
{
    QFETCH(bool, running);
    QFETCH(int, answer);
    QFETCH(bool, confirmed);
    QFETCH(bool, stillRunning);
    Prefs().Labs = -1;
    if (running)
        Start({1001});
    m_log->Take();
    if (answer)
        m_t->dialogs.Answer(answer);
    QCOMPARE(ConfirmStopTutor(), confirmed);
    QCOMPARE(appGlobals().TutorRunning, stillRunning);
    const QStringList log = m_log->Take();
    if (running)
        QCOMPARE(log.first(), QStringLiteral("Question|Korilo Workshop|You will need to quit the "
                                             "current tutor session to perform this operation.  "
                                             "Proceed?|260"));
    else
        QVERIFY(log.isEmpty());
}

void TestTutorSession::skipDropsTheOldWindowsStep()
{
    Prefs().PreTest = -1;
    for (const int code : {ResponseOK, ResponseYes, ResponseOK})
        m_window->m_presses.enqueue(code);
    Start({1001, 1000});
    m_questions->Answer({QuestionResponse::Sure, 1, {}});
    RequestTutorStep(m_nextWindow);
    SkipTutorTask();
    QVERIFY(!appSession().StepPending);
    RequestTutorStep();
    const QStringList log = m_log->Take();
    QCOMPARE(log.last(), QStringLiteral("Ask 2 Pick (1 of 2) pre | The correct answer is \"C\"."));
    QCOMPARE(Journal(), QStringLiteral("1000:open 1001:skipped 1002:open 1010:open"));
}

void TestTutorSession::stopDuringAStepWaitsForItsEnd()
{
    Prefs().PreTest = -1;
    m_window->onRequest = [] { StopTutor(); };
    m_window->m_presses.enqueue(ResponseOK);
    Start({1001});
    QVERIFY(!appGlobals().TutorRunning);
    QVERIFY(!appSession().CurrentTutor);
    QCOMPARE(m_log->Take().last(), QStringLiteral("Title Korilo Control Center - Linux Text"));
}

void TestTutorSession::AddQuestionsToTask1010(int count)
{
    QStringList rows;
    for (int number = 2; number <= count; ++number)
        rows.append(
            QStringLiteral("(%1, 1010, %2, 1, 'More', 'True?', 1)").arg(number + 5).arg(number));
    m_fixture->ChangeJournal(
        {QStringLiteral("INSERT INTO Question (ID, TaskID, Number, Type, Name, "
                        "Question, AnswerInt) VALUES ") +
         rows.join(QStringLiteral(", "))});
    // The course read the task's row when it opened.
    Course& course = *appSession().CurrentCourse;
    static_cast<Task*>(course.GetObject(ObjectType::Task, 1010))->NumQuestions = qint16(count);
}

void TestTutorSession::testOutNeedsEnoughSureAnswers_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("sure");
    QTest::addColumn<bool>("offered");
    QTest::newRow("5 of 5 sure") << 5 << 5 << true;
    QTest::newRow("4 of 5 sure is 80") << 5 << 4 << true;
    QTest::newRow("3 of 4 sure is 75") << 4 << 3 << false;
}

void TestTutorSession::testOutNeedsEnoughSureAnswers()
{
    QFETCH(int, questions);
    QFETCH(int, sure);
    QFETCH(bool, offered);
    AddQuestionsToTask1010(questions);
    Prefs().PreTest = -1;
    for (const int code : {ResponseOK, ResponseNo})
        m_window->m_presses.enqueue(code);
    Start({1010});
    for (int i = 0; i < questions; ++i) {
        const int response = i < sure ? QuestionResponse::Sure : QuestionResponse::Unsure;
        // The first question's right answer is "false", the others' "true".
        Run(QStringLiteral("answer %1 %2").arg(response).arg(i == 0 ? 2 : 1));
    }
    const QStringList asked =
        m_log->Take().filter(QStringLiteral("Would you like to skip this task?"));
    QCOMPARE(asked.size(), offered ? 1 : 0);
    StopTutor();
}

void TestTutorSession::skipAllOnTheSecondOfFive()
{
    AddQuestionsToTask1010(5);
    Prefs().PreTest = -1;
    m_window->m_presses.enqueue(ResponseOK);
    Start({1010});
    Run(QStringLiteral("answer 0 2"));
    Run(QStringLiteral("answer 3 -1"));
    QCOMPARE(m_log->Take().filter(QStringLiteral("Ask ")).size(), 2);
    QCOMPARE(Journal().section(QLatin1Char(' '), 4),
             QStringLiteral("Pre4:1110 Pre7:1001 Pre8:1001 Pre9:1001 Pre10:1001"));
}

void TestTutorSession::unknownQuestionTypeIsReported()
{
    Prefs().PreTest = -1;
    m_window->m_presses.enqueue(ResponseOK);
    Start({1002});
    QVERIFY(m_t->LogText().contains(QStringLiteral("DEBUG MESSAGE - Unknown question type: 4")));
    StopTutor();
}

void TestTutorSession::markAsDoneSavesAndQuitsTheLab()
{
    Prefs().Labs = -1;
    Prefs().AutoSave = -1;
    Start({1001});
    m_t->windows.TakeCalls();
    Run(QStringLiteral("done"));
    // Ctrl+S, then Ctrl+Q.
    const QStringList keys = m_t->windows.TakeCalls().filter(QStringLiteral("SendKey|"));
    QCOMPARE(keys,
             (QStringList{QStringLiteral("SendKey|0x73|2"), QStringLiteral("SendKey|0x71|2")}));
}

namespace {
// A scripted answer that closes the lab's window while the question is up, then retries.
constexpr int CloseItThenRetry = -1;
const QByteArray Typed = "notes\nmilk\n";
const QString StillOpen =
    u"Question|Korilo Workshop|Editor did not close when asked.  Please close Editor yourself (answer its questions, if it asks any), then choose Retry.  Cancel ends Editor at once, and anything not saved in it is lost.|5"_s;
const QString SaveFirst =
    u"Question|Korilo Workshop|Do you want to save your work in Editor before it is closed?|4"_s;
QString NotSaved(const QString& reason)
{
    return u"Message|Korilo Workshop|~/students/ann/Task001/notes.txt was not saved: "_s + reason +
           u".//The lab stays open so that your work is not lost."_s;
}
} // namespace

// How a lab ends on "Mark As Done", "Stop Tutor" and "Mark As Skipped", against an editor whose
// save keys write the student's file as a real program would (a new file renamed over the old
// one): the prompts in order, the keys typed, the file on disk and where the session stands.
void TestTutorSession::labEnd_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("keys"); // the letters typed with Ctrl
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("programEnded");
    QTest::addColumn<QString>("state"); // lab, done, stopped or skipped

    using Ints = QList<int>;
    QTest::newRow("done: saved and closed")
        << u"done"_s << true << QString() << Ints{} << QStringList{} << u"sq"_s << true << false
        << u"done"_s;
    QTest::newRow("done: the directory refuses the save")
        << u"done"_s << true << u"readonly"_s << Ints{}
        << QStringList{NotSaved(u"the directory ~/students/ann/Task001 is read-only"_s)} << u"s"_s
        << false << false << u"lab"_s;
    QTest::newRow("done: the file refuses the save")
        << u"done"_s << true << u"readonlyfile"_s << Ints{}
        << QStringList{NotSaved(u"the file is read-only"_s)} << u"s"_s << false << false
        << u"lab"_s;
    QTest::newRow("done: the save keys open a dialog")
        << u"done"_s << true << u"dialog"_s << Ints{}
        << QStringList{NotSaved(u"Editor has a dialog box open"_s)} << u"s"_s << false << false
        << u"lab"_s;
    QTest::newRow("done: the file was deleted")
        << u"done"_s << true << u"deleted"_s << Ints{}
        << QStringList{NotSaved(u"the file is no longer there"_s)} << u"s"_s << false << false
        << u"lab"_s;
    QTest::newRow("done: Auto-save off, the student saves")
        << u"done"_s << false << QString() << Ints{MsgBox::Yes} << QStringList{SaveFirst} << u"sq"_s
        << true << false << u"done"_s;
    QTest::newRow("done: Auto-save off, the student does not save")
        << u"done"_s << false << QString() << Ints{MsgBox::No} << QStringList{SaveFirst} << u"q"_s
        << false << false << u"done"_s;
    QTest::newRow("done: the window was closed by hand")
        << u"done"_s << true << u"byhand"_s << Ints{} << QStringList{} << QString() << false << true
        << u"done"_s;
    QTest::newRow("done: quit keys ignored, the student closes it")
        << u"done"_s << true << u"noquit"_s << Ints{CloseItThenRetry} << QStringList{StillOpen}
        << u"sqq"_s << true << false << u"done"_s;
    QTest::newRow("done: quit keys ignored, the student has it ended")
        << u"done"_s << true << u"noquit"_s << Ints{MsgBox::Cancel} << QStringList{StillOpen}
        << u"sqq"_s << true << true << u"done"_s;
    QTest::newRow("done: the quit is let pass once")
        << u"done"_s << true << u"onequit"_s << Ints{} << QStringList{} << u"sqq"_s << true << false
        << u"done"_s;
    QTest::newRow("done: its own Save changes box waits for the student")
        << u"done"_s << false << u"asks"_s << Ints{MsgBox::No, CloseItThenRetry}
        << QStringList{SaveFirst, StillOpen} << u"q"_s << false << false << u"done"_s;
    QTest::newRow("stop: Auto-save on saves first")
        << u"stop"_s << true << QString() << Ints{} << QStringList{} << u"sq"_s << true << false
        << u"stopped"_s;
    QTest::newRow("stop: Auto-save off, the student saves")
        << u"stop"_s << false << QString() << Ints{MsgBox::Yes} << QStringList{SaveFirst} << u"sq"_s
        << true << false << u"stopped"_s;
    QTest::newRow("stop: Auto-save off, the student does not save")
        << u"stop"_s << false << QString() << Ints{MsgBox::No} << QStringList{SaveFirst} << u"q"_s
        << false << false << u"stopped"_s;
    QTest::newRow("stop: a refused save keeps the session")
        << u"stop"_s << true << u"readonly"_s << Ints{}
        << QStringList{NotSaved(u"the directory ~/students/ann/Task001 is read-only"_s)} << u"s"_s
        << false << false << u"lab"_s;
    QTest::newRow("skip: saved and closed")
        << u"skip"_s << true << QString() << Ints{} << QStringList{} << u"sq"_s << true << false
        << u"skipped"_s;
}

void TestTutorSession::labEnd()
{
    QFETCH(QString, action);
    QFETCH(bool, autoSave);
    QFETCH(QString, trouble);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, prompts);
    QFETCH(QString, keys);
    QFETCH(bool, saved);
    QFETCH(bool, programEnded);
    QFETCH(QString, state);
    Prefs().Labs = -1;
    Prefs().AutoSave = autoSave ? -1 : 0;
    FakeWindowSystem& windows = m_t->windows;
    const QString dir = m_fixture->studentDir + QStringLiteral("/Task001");
    const QString file = dir + QStringLiteral("/notes.txt");
    Start({1001});
    QCOMPARE(appSession().CurrentTutor->Mode, int(Tutor::Lab));
    const QByteArray original = CourseFixture::ReadFile(file);
    QCOMPARE(original, QByteArray("notes\n"));
    const WindowId window = windows.FindWindows(QStringLiteral("Editor"), QString()).first();
    FakeWindowSystem::Window& editor = windows.At(window);

    QString typed;
    int quits = 0;
    windows.OnKey = [&](quint32 keysym, int modifiers) {
        if (modifiers != KeyModifier::Control)
            return;
        typed += QChar(char16_t(keysym));
        if (keysym == 's' && trouble == QStringLiteral("dialog"))
            windows.At(window).enabled = false;
        else if (keysym == 's' && trouble == QStringLiteral("readonlyfile")) {
            // This program writes into the file itself.
            QFile inPlace(file);
            if (inPlace.open(QIODevice::WriteOnly))
                inPlace.write(Typed);
        } else if (keysym == 's' && trouble != QStringLiteral("deleted")) {
            QSaveFile save(file);
            if (save.open(QIODevice::WriteOnly) && save.write(Typed) == Typed.size())
                save.commit();
        }
        if (keysym == 'q' && trouble == QStringLiteral("asks"))
            windows.At(window).enabled = false;
        if (keysym == 'q' && trouble == QStringLiteral("onequit") && ++quits == 2)
            windows.RemoveWindow(window);
    };
    if (trouble != QString())
        editor.closesOnKeys.clear();
    std::unique_ptr<ReadOnlyPath> readOnly;
    if (trouble.startsWith(QStringLiteral("readonly"))) {
        readOnly =
            std::make_unique<ReadOnlyPath>(trouble == QStringLiteral("readonly") ? dir : file);
        if (!readOnly->Works())
            QSKIP("this file system cannot make a directory read-only for this user");
    }
    // The program has nothing new to write, so it writes nothing.
    if (trouble == QStringLiteral("deleted"))
        QVERIFY(QFile::remove(file));
    if (trouble == QStringLiteral("byhand"))
        windows.RemoveWindow(window);
    for (const int answer : answers) {
        if (answer == CloseItThenRetry)
            m_t->dialogs.AnswerWith([&windows, window] {
                windows.RemoveWindow(window);
                return int(MsgBox::Retry);
            });
        else
            m_t->dialogs.Answer(answer);
    }
    windows.TakeCalls();
    m_log->Take();

    Run(action);
    const QStringList shown = m_log->Take().filter(QRegularExpression(u"^(Question|Message)\\|"_s));
    QCOMPARE(shown, prompts);
    QCOMPARE(typed, keys);
    if (trouble != QStringLiteral("deleted"))
        QCOMPARE(CourseFixture::ReadFile(file), saved ? Typed : original);
    QCOMPARE(windows.TakeCalls().contains(QStringLiteral("EndProgram|4000")), programEnded);
    if (state == QStringLiteral("lab")) {
        QVERIFY(appGlobals().TutorRunning);
        QCOMPARE(appSession().CurrentTutor->Mode, int(Tutor::Lab));
        QVERIFY(windows.WindowExists(window));
        // Mended, the lab ends at the stop.
        readOnly.reset();
        if (!QFile::exists(file))
            CourseFixture::WriteFile(file, original);
        windows.OnKey = nullptr;
        windows.At(window).enabled = true;
        windows.At(window).closesOnKeys = {{'q', KeyModifier::Control}};
        StopTutor();
        QVERIFY(!appGlobals().TutorRunning);
        return;
    }
    QVERIFY(!appGlobals().TutorRunning);
    QVERIFY(!windows.WindowExists(window));
    const QString task = state == QStringLiteral("stopped") ? u"open"_s : state;
    QCOMPARE(Journal().section(QLatin1Char(' '), 1, 1), u"1001:"_s + task);
}

// The student mends what kept the save from landing and presses "Mark As Done" again.
void TestTutorSession::refusedSaveCanBeMendedAndDoneAgain()
{
    Prefs().Labs = -1;
    const QString dir = m_fixture->studentDir + QStringLiteral("/Task001");
    const QString file = dir + QStringLiteral("/notes.txt");
    Start({1001});
    m_t->windows.OnKey = [&](quint32 keysym, int) {
        if (keysym != 's')
            return;
        QSaveFile save(file);
        if (save.open(QIODevice::WriteOnly) && save.write(Typed) == Typed.size())
            save.commit();
    };
    m_log->Take();
    {
        const ReadOnlyPath readOnly(dir);
        if (!readOnly.Works())
            QSKIP("this file system cannot make a directory read-only for this user");
        Run(QStringLiteral("done"));
    }
    QCOMPARE(CourseFixture::ReadFile(file), QByteArray("notes\n"));
    Run(QStringLiteral("done"));
    QCOMPARE(CourseFixture::ReadFile(file), Typed);
    const QStringList log = m_log->Take();
    // Told once; the lab's document stays up until the lab really ends.
    QCOMPARE(log.first(), NotSaved(u"the directory ~/students/ann/Task001 is read-only"_s));
    QCOMPARE(log.at(1), QStringLiteral("HideLab"));
    QCOMPARE(log.filter(QStringLiteral("Message|")).size(), 1);
    QCOMPARE(Journal().section(QLatin1Char(' '), 1, 1), u"1001:done"_s);
}

void TestTutorSession::readOnlyTaskDirectoryStopsTheLab()
{
    Prefs().Labs = -1;
    const QString dir = m_fixture->studentDir + QStringLiteral("/Task001");
    QVERIFY(QDir().mkpath(dir));
    const ReadOnlyPath readOnly(dir);
    if (!readOnly.Works())
        QSKIP("this file system cannot make a directory read-only for this user");
    m_t->windows.TakeCalls();
    Start({1001});
    const QStringList shown = m_log->Take().filter(QRegularExpression(u"^(Question|Message)\\|"_s));
    QCOMPARE(shown,
             QStringList(u"Message|Korilo Workshop|This task could not be started and is still to "
                         u"do://Task 1 - First: The lab cannot start: your task directory is "
                         u"read-only, so your work could not be saved. ~/students/ann/Task001"_s));
    QVERIFY(m_t->windows.TakeCalls().filter(QStringLiteral("StartProgram")).isEmpty());
    QVERIFY(!appGlobals().TutorRunning);
}

// A program another lab start marked not in use (without touching it) is not closed with the
// session; the program's end still ends it.
void TestTutorSession::exitEndsTheLabProgramsLeft()
{
    Prefs().Labs = -1;
    Start({1001});
    Task& task = *appSession().CurrentTutor->CurrentTask();
    task.Platforms.At(1)->InUse = 0;
    m_t->windows.TakeCalls();
    Shutdown(*m_bar);
    QVERIFY(!appGlobals().TutorRunning);
    QCOMPARE(m_t->windows.TakeCalls().filter(QStringLiteral("EndProgram|")),
             QStringList(QStringLiteral("EndProgram|4000")));
}

QTEST_GUILESS_MAIN(TestTutorSession)
#include "tst_TutorSession.moc"
