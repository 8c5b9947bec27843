#include "FakeProgramStarter.h"
#include "FakeSound.h"
#include "ReadOnlyPath.h"
#include "RecordingAssistantWindow.h"
#include "ScriptedDialogs.h"
#include "common/Globals.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "course/Course.h"
#include "course/Database.h"
#include "course/DatabaseAccess.h"
#include "course/Platform.h"
#include "course/Sql.h"
#include "course/Task.h"
#include "platforms/X11WindowSystem.h"
#include "session/Session.h"
#include "session/TutorSession.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "tutor/Assistant.h"
#include "tutor/QuestionWindows.h"
#include "tutor/ResultsWindow.h"
#include "tutor/Tutor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

bool ProcessAlive(qint64 pid)
{
    return pid > 0 && kill(pid_t(pid), 0) == 0;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bar as far as the tutor needs it in a lab: the lab's document always "shows".
class LabBar : public AppBarView
{
public:
    void SetSessionLabels(const QString&, const QString&) override {}
    void LayoutAppBar() override {}
    void PlaceBar(int, int, int, int) override {}
    void BarGeometry(int& left, int& top, int& width, int& height) const override
    {
        left = top = width = height = 0;
    }
    void SetTitle(const QString&) override {}
    bool ShowLab(const QString&) override { return true; }
};

// These labs have neither tests nor a progress report.
class NoQuestions : public QuestionWindows
{
public:
    bool Present(const QuestionParams&) override { return false; }
    void Close() override {}
    bool IsUp() const override { return false; }
    QuestionAnswer LastAnswer() const override { return {}; }
};

class NoResults : public ResultsWindow
{
public:
    bool Show(CourseObject*) override { return false; }
    void Close() override {}
    bool IsUp() const override { return false; }
};

const QString Title = QStringLiteral("Korilo Workshop");

QString Question(const QString& text, int buttons)
{
    return u"Question|"_s + Title + QLatin1Char('|') + text + QLatin1Char('|') +
           QString::number(buttons);
}

QString StillOpen(const QString& name)
{
    return Question(name + u" did not close when asked.  Please close "_s + name +
                        u" yourself (answer its questions, if it asks any), then choose Retry.  "
                        u"Cancel ends "_s +
                        name + u" at once, and anything not saved in it is lost."_s,
                    5);
}

QString SaveFirst(const QString& name)
{
    return Question(u"Do you want to save your work in "_s + name + u" before it is closed?"_s, 4);
}

} // namespace

// The end of a lab through the tutor, in real programs on an X server: the test lab application
// (which saves safely, through a new file renamed over the old one) and FeatherPad, on the
// sample course's first task. Each case shows the student's file on disk and what the student
// was told, in order. Runs with and without a window manager, and on a Wayland session's
// XWayland.
class TestLabEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveRefusedByAReadOnlyDirectory();
    void quitKeysIgnored_data();
    void quitKeysIgnored();
    void windowClosedByHand();
    void stopTutorMidLab_data();
    void stopTutorMidLab();

private:
    // Makes the first task's lab run in the lab application, with these quit keys.
    void UseLabApp(const QString& quitKeys);
    // Opens the course, starts the tutor on the first task and waits until its file is shown.
    void StartLab();
    void Type(const QString& text);
    void MarkAsDone();
    Platform& Editor() const;
    QString LabFile() const { return m_student.filePath(u"Task001/shopping-list.txt"_s); }
    QString TaskDir() const { return m_student.filePath(u"Task001"_s); }
    QString NL() const { return m_globals.NL; }

    std::unique_ptr<X11WindowSystem> m_x11;
    Globals m_globals;
    ScriptedDialogs m_dialogs;
    SystemClock m_clock;
    std::unique_ptr<Services> m_services;
    QTemporaryDir m_student;
    LabBar m_bar;
    NoQuestions m_questions;
    NoResults m_results;
    std::unique_ptr<RecordingAssistantWindow> m_guide;
    std::unique_ptr<FakeSound> m_sound;
    FakeProgramStarter m_programs;
    std::unique_ptr<Assistant> m_assistant;
    Syllabus m_syllabus;
    QList<qint64> m_started;
    QByteArray m_original;
};

void TestLabEnd::initTestCase()
{
    m_x11 = X11WindowSystem::Open();
    if (!m_x11)
        QSKIP("no X11 display");
}

void TestLabEnd::init()
{
    m_globals = Globals();
    m_globals.ProgramTitle = Title;
    m_globals.ErrorLogPath = m_student.filePath(u"KoErrors.txt"_s);
    m_globals.RegistryPath = m_student.filePath(u"registry.reg"_s);
    m_globals.CoursePath = QStringLiteral(SAMPLE_COURSE);
    m_globals.LabsPath = QStringLiteral(SAMPLE_COURSE "/LabFiles");
    m_globals.StudentPath = m_student.path();
    m_globals.StudentLoggedIn = true;
    m_services = std::make_unique<Services>(m_globals, m_dialogs, m_clock);
    m_services->SetWindowSystem(*m_x11);
    m_guide = std::make_unique<RecordingAssistantWindow>(m_clock);
    m_sound = std::make_unique<FakeSound>(m_clock);
    m_sound->SetDeviceAvailable(false);
    m_assistant = std::make_unique<Assistant>(*m_guide, *m_sound, m_programs);
    Services::Current().assistant = m_assistant.get();
    const QString journal = m_student.filePath(u"Journal.mdb"_s);
    QFile::remove(journal);
    QVERIFY(QFile::copy(QStringLiteral(SAMPLE_COURSE "/Course.mdb"), journal));
    QFile::setPermissions(journal, QFile::ReadOwner | QFile::WriteOwner);
    // The lab's end is what these cases watch; the sample's lab checks have tests of their own.
    std::unique_ptr<Database> db;
    QVERIFY(OpenDatabase(journal, db));
    QVERIFY(ExecuteSQL(*db, Sql(u"DELETE FROM LabCheck"_s)));
    QVERIFY(CloseDatabase(db));
    m_original = Contents(QStringLiteral(SAMPLE_COURSE "/LabFiles/Task001/shopping-list.txt"));
    QVERIFY(!m_original.isEmpty());
}

void TestLabEnd::cleanup()
{
    Session& session = appSession();
    // A case that failed midway leaves its tutor: dropped without the lab's end and its questions.
    session.CurrentTutor.reset();
    appGlobals().TutorRunning = false;
    session.Bar = nullptr;
    session.Questions = nullptr;
    session.Results = nullptr;
    // A lab program runs in a process group of its own, with the bus started for it.
    for (const qint64 pid : std::exchange(m_started, {})) {
        const pid_t group = getpgid(pid_t(pid));
        if (group > 1)
            kill(-group, SIGKILL);
    }
    session.CurrentStudent.reset();
    session.CurrentCourse.reset();
    m_assistant.reset();
    m_services.reset();
    QDir(TaskDir()).removeRecursively();
    QVERIFY2(!QFile::exists(m_globals.ErrorLogPath), Contents(m_globals.ErrorLogPath).constData());
    QVERIFY(m_dialogs.TakeTranscript().isEmpty());
}

void TestLabEnd::UseLabApp(const QString& quitKeys)
{
    std::unique_ptr<Database> db;
    QVERIFY(OpenDatabase(m_student.filePath(u"Journal.mdb"_s), db));
    const QFileInfo labApp(QStringLiteral(LABAPP_PATH));
    QVERIFY(ExecuteSQL(*db, Sql(u"UPDATE Platform SET Name = 'Lab', File = ?, DefPath = ?, "
                                u"ClassMain = 'KoriloLab', AppTitle = '', SaveKeys = '^s', "
                                u"QuitKeys = ?, Special = '' WHERE ID IN (SELECT PlatformID FROM "
                                u"TaskPlatform WHERE TaskID = 1)"_s,
                                {labApp.fileName(), labApp.absolutePath(), quitKeys})));
    QVERIFY(CloseDatabase(db));
}

void TestLabEnd::StartLab()
{
    Session& session = appSession();
    auto course = std::make_unique<Course>();
    QVERIFY(course->Init(m_student.path(), QString()));
    session.CurrentCourse = std::move(course);
    session.CurrentStudent = std::make_unique<Student>(session);
    Student& student = *session.CurrentStudent;
    student.Labs = -1;
    student.AutoLaunch = -1;
    student.PreTest = student.PostTest = student.Results = 0;
    session.Bar = &m_bar;
    session.Questions = &m_questions;
    session.Results = &m_results;
    m_syllabus.List = {session.CurrentCourse->GetObject(ObjectType::Task, 1)};
    m_dialogs.TakeTranscript();
    QVERIFY(StartTutor(&m_syllabus));
    QCOMPARE(session.CurrentTutor->Mode, int(Tutor::Lab));
    Platform& editor = Editor();
    m_started.append(editor.TaskProcess());
    QVERIFY(editor.hMain != 0);
    // The program names the file once it has read it; keys typed before may be ignored.
    QTRY_VERIFY(m_x11->WindowTitle(editor.hMain).contains(u"shopping-list.txt"_s));
    QCOMPARE(Contents(LabFile()), m_original);
    QVERIFY(m_dialogs.TakeTranscript().isEmpty());
}

Platform& TestLabEnd::Editor() const
{
    return *appSession().CurrentTutor->CurrentTask()->Platforms.At(1);
}

void TestLabEnd::Type(const QString& text)
{
    Platform& editor = Editor();
    QVERIFY(
        SendPlatformKeys(editor.TaskProcess(), editor.hMain, editor.Name, u"{V1}"_s, true, {text}));
}

void TestLabEnd::MarkAsDone()
{
    RequestTutorStep();
    RequestTutorStep();
}

void TestLabEnd::saveRefusedByAReadOnlyDirectory()
{
    UseLabApp(QString());
    StartLab();
    appSession().CurrentStudent->AutoSave = -1;
    Type(u"Milk 2\n"_s);
    const WindowId window = Editor().hMain;
    {
        const ReadOnlyPath readOnly(TaskDir());
        if (!readOnly.Works())
            QSKIP("this file system cannot make a directory read-only for this user");
        MarkAsDone();
        QCOMPARE(m_dialogs.TakeTranscript(),
                 QStringList(u"Message|"_s + Title + u"|"_s + LabFile() +
                             u" was not saved: the directory "_s + TaskDir() + u" is read-only."_s +
                             NL() + NL() + u"The lab stays open so that your work is not lost."_s));
        QCOMPARE(Contents(LabFile()), m_original);
        QVERIFY(m_x11->WindowExists(window));
        QVERIFY(appGlobals().TutorRunning);
        QCOMPARE(appSession().CurrentTutor->Mode, int(Tutor::Lab));
    }
    // Mended, the same press ends the lab with the work on disk.
    MarkAsDone();
    QCOMPARE(Contents(LabFile()), "Milk 2\n" + m_original);
    QVERIFY(m_dialogs.TakeTranscript().isEmpty());
    QVERIFY(!m_x11->WindowExists(window));
    QVERIFY(!appGlobals().TutorRunning);
}

void TestLabEnd::quitKeysIgnored_data()
{
    QTest::addColumn<bool>("studentCloses");
    QTest::newRow("the student closes it") << true;
    QTest::newRow("the student has it ended") << false;
}

void TestLabEnd::quitKeysIgnored()
{
    QFETCH(bool, studentCloses);
    // The lab application knows no Ctrl+Q.
    UseLabApp(u"^q"_s);
    StartLab();
    appSession().CurrentStudent->AutoSave = -1;
    Type(u"Eggs 12\n"_s);
    const WindowId window = Editor().hMain;
    const qint64 process = Editor().TaskProcess();
    if (studentCloses) {
        m_dialogs.AnswerWith([&] {
            m_x11->CloseWindow(window);
            for (int look = 0; look < 50 && m_x11->WindowExists(window); ++look)
                m_x11->WaitForWindowChange(200);
            return int(MsgBox::Retry);
        });
    } else {
        m_dialogs.Answer(MsgBox::Cancel);
    }
    MarkAsDone();
    // Saved before the quit was asked for, twice, and then the student was asked.
    QCOMPARE(Contents(LabFile()), "Eggs 12\n" + m_original);
    QCOMPARE(m_dialogs.TakeTranscript(), QStringList(StillOpen(u"Lab"_s)));
    QTRY_VERIFY_WITH_TIMEOUT(!m_x11->WindowExists(window), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessAlive(process), 10000);
    QVERIFY(!appGlobals().TutorRunning);
}

void TestLabEnd::windowClosedByHand()
{
    UseLabApp(QString());
    StartLab();
    appSession().CurrentStudent->AutoSave = -1;
    Type(u"Bread\n"_s);
    Platform& editor = Editor();
    const WindowId window = editor.hMain;
    // The student saves and closes the program before pressing "Mark As Done".
    QVERIFY(SendPlatformKeys(editor.TaskProcess(), window, editor.Name, u"^s"_s, true));
    QTRY_COMPARE(Contents(LabFile()), "Bread\n" + m_original);
    QVERIFY(m_x11->CloseWindow(window));
    QTRY_VERIFY_WITH_TIMEOUT(!m_x11->WindowExists(window), 10000);
    MarkAsDone();
    QVERIFY(m_dialogs.TakeTranscript().isEmpty());
    QCOMPARE(Contents(LabFile()), "Bread\n" + m_original);
    QVERIFY(!appGlobals().TutorRunning);
    // The task counts as done.
    QVERIFY(appSession().CurrentCourse->GetObject(ObjectType::Task, 1)->Done());
}

void TestLabEnd::stopTutorMidLab_data()
{
    QTest::addColumn<bool>("labApp");
    QTest::addColumn<bool>("autoSave");
    QTest::addColumn<int>("answer"); // to the question whether to save, 0 when none comes
    QTest::addColumn<bool>("saved");
    QTest::newRow("Auto-save on, lab application") << true << true << 0 << true;
    QTest::newRow("Auto-save on, FeatherPad") << false << true << 0 << true;
    QTest::newRow("Auto-save off, the student saves") << true << false << int(MsgBox::Yes) << true;
    QTest::newRow("Auto-save off, the student does not save")
        << true << false << int(MsgBox::No) << false;
}

void TestLabEnd::stopTutorMidLab()
{
    QFETCH(bool, labApp);
    QFETCH(bool, autoSave);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    if (labApp)
        UseLabApp(QString());
    StartLab();
    appSession().CurrentStudent->AutoSave = autoSave ? -1 : 0;
    Type(u"Butter\n"_s);
    const QString name = Editor().Name;
    const WindowId window = Editor().hMain;
    if (answer)
        m_dialogs.Answer(answer);
    StopTutor();
    QCOMPARE(m_dialogs.TakeTranscript(), answer ? QStringList(SaveFirst(name)) : QStringList());
    QCOMPARE(Contents(LabFile()), saved ? "Butter\n" + m_original : m_original);
    QVERIFY(!appGlobals().TutorRunning);
    QTRY_VERIFY_WITH_TIMEOUT(!m_x11->WindowExists(window), 10000);
    QVERIFY(!appSession().CurrentCourse->GetObject(ObjectType::Task, 1)->Done());
}

QTEST_GUILESS_MAIN(TestLabEnd)
#include "tst_LabEnd.moc"
