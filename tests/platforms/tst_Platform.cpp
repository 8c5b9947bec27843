#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Datafile.h"
#include "course/Platform.h"
#include "course/RecordSet.h"
#include "course/Registry.h"
#include "course/Sql.h"
#include "session/Session.h"
#include "students/Student.h"

#include <QDir>
#include <QTest>

namespace {

const QString Title = QStringLiteral("Korilo Workshop");
constexpr qint64 Pid = 4242;
constexpr int Ctrl = 2;
constexpr int Shift = 1;

// What a platform row holds, with a lab application's usual values.
struct PlatformRow
{
    QString name = QStringLiteral("Lab");
    QString file = QStringLiteral("labapp");
    QString defPath = QStringLiteral("/opt/lab");
    QString classMain = QStringLiteral("KoriloLab");
    QString appTitle;
    QString saveKeys = QStringLiteral("^s");
    QString quitKeys = QStringLiteral("^q");
    QString special;
};

QString Notice(const QString& text)
{
    return QStringLiteral("Request|") + Title + QLatin1Char('|') + text + QStringLiteral("|0");
}

QString Question(const QString& text, int buttons)
{
    return QStringLiteral("Question|") + Title + QLatin1Char('|') + text + QLatin1Char('|') +
           QString::number(buttons);
}

QString Busy(const QString& name)
{
    return Question(name + QStringLiteral(" is currently unable to respond to commands.  Please "
                                          "close any dialog boxes that are up."),
                    5);
}

QString Key(quint32 keysym, int modifiers)
{
    return QStringLiteral("SendKey|0x") + QString::number(keysym, 16) + QLatin1Char('|') +
           QString::number(modifiers);
}

QString Id(WindowId window)
{
    return QStringLiteral("0x") + QString::number(window, 16);
}

} // namespace

// A platform's launch, keys, shut-down and window states, against a scripted window system and
// a fake clock: the exact prompts, key strokes and waits.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void specialItems_data();
    void specialItems();
    void launchFindsTheMainWindow_data();
    void launchFindsTheMainWindow();
    void launchWithoutClassOrTitleEndsInTheNotice();
    void noDisplayGivesTheNoticeAtOnce();
    void waylandPlatform_data();
    void waylandPlatform();
    void lostWindowIsClosedWhenTheLabEnds_data();
    void lostWindowIsClosedWhenTheLabEnds();
    void focusThatCannotBeProvenSendsNothing();
    void noticeNamesTheFilesToOpen_data();
    void noticeNamesTheFilesToOpen();
    void missingProgramAsksWhereItIs();
    void cancelledLocateGivesTheNotice();
    void missingProgramInTaskDirectory();
    void otherStartErrorsFail();
    void keyItems_data();
    void keyItems();
    void modalDialogAsksToRetry();
    void focusGuardStopsKeysForAnotherProgram();
    void saveReachesOnlyTheLabInstance();
    void shutDown_data();
    void shutDown();
    void shutDownOfALabStartedByTheStudentClosesTheSolution();
    void registeringProgramShutsDownAtOnce();
    void programsLeftRunningAreEndedAtExit();
    void registeringProgramThatWillNotEnd();
    void minimizeAndRestore();

private:
    std::unique_ptr<Platform> Make(const PlatformRow& row);
    // Launches the answer instance (no copies) of platform on a window that shows after
    // searches.
    WindowId LaunchWithWindow(Platform& platform, bool task, int appearsAfterPolls = 0);
    QString LabPath() const { return m_t->Dir() + QStringLiteral("/lab"); }
    QStringList Transcript() { return m_t->dialogs.TakeTranscript(); }
    QStringList Calls() { return m_t->windows.TakeCalls(); }
    // Time waited on the fake clock since the course opened.
    qint64 Slept() const { return m_t->clock.TotalSlept() - m_sleptBefore; }

    std::unique_ptr<TestServices> m_t;
    std::unique_ptr<CourseFixture> m_fixture;
    ObjectCollection<Datafile> m_noFiles;
    qint64 m_nextPid = 5000;
    // Whether the windows LaunchWithWindow shows end on the quit keys.
    bool m_windowsQuit = true;
    qint64 m_sleptBefore = 0;
};

void TestPlatform::init()
{
    m_t = std::make_unique<TestServices>();
    m_fixture = std::make_unique<CourseFixture>(*m_t);
    m_t->globals.StudentPath = m_fixture->studentDir;
    m_t->globals.IsGuest = false;
    Session& session = appSession();
    session.CurrentCourse = m_fixture->Open(*m_t);
    QVERIFY(session.CurrentCourse);
    m_sleptBefore = m_t->clock.TotalSlept();
}

void TestPlatform::cleanup()
{
    qunsetenv("WAYLAND_DISPLAY");
    appSession().CurrentStudent.reset();
    appSession().CurrentCourse.reset();
    m_fixture.reset();
    m_t.reset();
}

std::unique_ptr<Platform> TestPlatform::Make(const PlatformRow& row)
{
    Course& course = *appSession().CurrentCourse;
    std::unique_ptr<RecordSet> rows;
    const Sql select(
        QStringLiteral("SELECT 7 AS ID, ? AS Name, ? AS File, ? AS DefPath, ? AS ClassMain, "
                       "? AS AppTitle, 0 AS IsMDI, '' AS OpenKeys, '' AS CloseKeys, ? AS SaveKeys, "
                       "? AS QuitKeys, ? AS Special"),
        {row.name, row.file, row.defPath, row.classMain, row.appTitle, row.saveKeys, row.quitKeys,
         row.special});
    if (!OpenRecords(*course.DB, select, rows))
        return nullptr;
    auto platform = std::make_unique<Platform>();
    platform->Owner = &course;
    if (!platform->Init(*rows))
        return nullptr;
    return platform;
}

WindowId TestPlatform::LaunchWithWindow(Platform& platform, bool task, int appearsAfterPolls)
{
    FakeWindowSystem::Window shown;
    shown.instanceName = QStringLiteral("korilo-labapp");
    shown.className = QStringLiteral("KoriloLab");
    shown.title = QStringLiteral("Korilo Lab");
    // Each instance is a process of its own, which ends on the quit keys of the rows here.
    shown.pid = m_nextPid++;
    if (m_windowsQuit)
        shown.closesOnKeys = {{'q', Ctrl}, {0xffc1, KeyModifier::Alt}};
    shown.appearsAfterPolls = m_t->windows.Polls() + appearsAfterPolls;
    const WindowId window = m_t->windows.AddWindow(shown);
    m_t->windows.ScriptStart(shown.pid);
    if (!platform.Launch(m_noFiles, 1001, LabPath(), task))
        return 0;
    return window;
}

void TestPlatform::specialItems_data()
{
    QTest::addColumn<QString>("special");
    QTest::addColumn<bool>("registers");
    QTest::addColumn<bool>("taskDir");
    QTest::addColumn<bool>("sessionBus");
    QTest::addColumn<QString>("logged");

    QTest::newRow("none") << QString() << false << false << false << QString();
    QTest::newRow("both, comma alone")
        << QStringLiteral("RegOLEApp,TaskDir") << true << true << false << QString();
    QTest::newRow("letter case ignored")
        << QStringLiteral("regoleapp,TASKDIR") << true << true << false << QString();
    QTest::newRow("space after comma")
        << QStringLiteral("RegOLEApp, TaskDir") << true << false << false
        << QStringLiteral("Unknown special instruction:  TaskDir");
    QTest::newRow("desktop bus kept")
        << QStringLiteral("SessionBus") << false << false << true << QString();
    QTest::newRow("native Wayland session kept")
        << QStringLiteral("SessionBus,Wayland") << false << false << true << QString();
    QTest::newRow("unknown") << QStringLiteral("Embed") << false << false << false
                             << QStringLiteral("Unknown special instruction: Embed");
}

void TestPlatform::specialItems()
{
    QFETCH(QString, special);
    QFETCH(bool, registers);
    QFETCH(bool, taskDir);
    QFETCH(bool, sessionBus);
    QFETCH(QString, logged);
    PlatformRow row;
    row.special = special;
    const std::unique_ptr<Platform> platform = Make(row);
    QVERIFY(platform);
    QCOMPARE(platform->RegistersOnce(), registers);
    QCOMPARE(platform->RunsFromTaskDir(), taskDir);
    QCOMPARE(platform->KeepsSessionBus(), sessionBus);
    QCOMPARE(platform->ProgramDir(), QStringLiteral("/opt/lab"));
    if (logged.isEmpty())
        QVERIFY(m_t->LogText().isEmpty());
    else
        QVERIFY(m_t->LogText().endsWith(QStringLiteral("DEBUG MESSAGE - ") + logged +
                                        QStringLiteral("\r\n")));
}

void TestPlatform::launchFindsTheMainWindow_data()
{
    QTest::addColumn<QString>("classMain");
    QTest::addColumn<QString>("appTitle");
    QTest::addColumn<qint64>("windowPid");
    QTest::addColumn<bool>("found");

    QTest::newRow("by class") << QStringLiteral("korilolab") << QString() << Pid << true;
    QTest::newRow("by title, any case") << QString() << QStringLiteral("LAB") << Pid << true;
    QTest::newRow("title ignored when a class is set")
        << QStringLiteral("Other") << QStringLiteral("Lab") << Pid << false;
    QTest::newRow("window of a child process")
        << QStringLiteral("KoriloLab") << QString() << qint64(Pid + 1) << true;
    QTest::newRow("window of another process")
        << QStringLiteral("KoriloLab") << QString() << qint64(99) << false;
}

void TestPlatform::launchFindsTheMainWindow()
{
    QFETCH(QString, classMain);
    QFETCH(QString, appTitle);
    QFETCH(qint64, windowPid);
    QFETCH(bool, found);
    PlatformRow row;
    row.classMain = classMain;
    row.appTitle = appTitle;
    const std::unique_ptr<Platform> platform = Make(row);
    m_t->windows.AddChildProcess(Pid + 1, Pid);
    const qint64 polls = m_t->windows.Polls();
    FakeWindowSystem::Window shown;
    shown.className = QStringLiteral("KoriloLab");
    shown.title = QStringLiteral("Korilo Lab - notes.txt");
    shown.pid = windowPid;
    shown.appearsAfterPolls = int(polls) + 2;
    const WindowId window = m_t->windows.AddWindow(shown);
    m_t->windows.ScriptStart(Pid);
    if (!found) {
        m_t->dialogs.Answer(MsgBox::No);
    }
    QVERIFY(platform->Launch(m_noFiles, 1001, LabPath(), false));
    QCOMPARE(Calls().first(), QStringLiteral("StartProgram|/opt/lab/labapp|"));
    QCOMPARE(m_t->windows.LastWorkingDir, LabPath());
    QVERIFY(m_t->windows.LastPrivateBus);
    QVERIFY(QDir(LabPath()).exists());
    QCOMPARE(platform->InUse, qint16(-1));
    QCOMPARE(platform->hMain, WindowId(0));
    if (found) {
        QCOMPARE(platform->hAnswerMain, window);
        QCOMPARE(platform->AnswerProcess(), Pid);
        // Found on the third search, after two pauses of the poll.
        QCOMPARE(Slept(), qint64(440));
        QVERIFY(Transcript().isEmpty());
    } else {
        QCOMPARE(platform->hAnswerMain, WindowId(0));
        QCOMPARE(Transcript(),
                 QStringList(
                     {Question(QStringLiteral("Timed out launching Lab.  Continue "
                                              "waiting?"),
                               4),
                      Notice(QStringLiteral("Lab was started, but its window could not "
                                            "be found.  In Lab, save any files you "
                                            "create in ") +
                             LabPath() + QStringLiteral(".  Lab is closed when the lab ends."))}));
    }
}

void TestPlatform::launchWithoutClassOrTitleEndsInTheNotice()
{
    PlatformRow row;
    row.classMain.clear();
    const std::unique_ptr<Platform> platform = Make(row);
    auto notes = std::make_unique<Datafile>();
    notes->PlatformID = 7;
    notes->File = QStringLiteral("notes.txt");
    ObjectCollection<Datafile> files;
    files.Add(QStringLiteral("1"), notes.get());
    m_t->dialogs.Answer(MsgBox::Yes);
    m_t->dialogs.Answer(MsgBox::No);
    QVERIFY(platform->Launch(files, 1001, LabPath(), false));
    const QString timedOut = QStringLiteral("Timed out launching Lab.  Continue waiting?");
    QCOMPARE(Transcript(),
             QStringList({Question(timedOut, 4), Question(timedOut, 4),
                          Notice(QStringLiteral("Lab was started, but its window could not be "
                                                "found.  In Lab, open notes.txt in ") +
                                 LabPath() + QStringLiteral(".  Save your work in ") + LabPath() +
                                 QStringLiteral(".  Lab is closed when the lab ends."))}));
    // Asked after 45 s, then after 45 s more.
    QCOMPARE(Slept() / 45000, qint64(2));
    QCOMPARE(Calls().first(), QStringLiteral("StartProgram|/opt/lab/labapp|notes.txt"));
    // The program already runs: the student is not told to end it, it is ended.
    platform->ShutDown();
    QVERIFY(Transcript().isEmpty());
    QCOMPARE(Calls(), QStringList(QStringLiteral("EndProgram|4000")));
    QCOMPARE(platform->InUse, qint16(0));
}

void TestPlatform::noDisplayGivesTheNoticeAtOnce()
{
    m_t->windows.Sees = false;
    const std::unique_ptr<Platform> platform = Make({});
    auto notes = std::make_unique<Datafile>();
    notes->PlatformID = 7;
    notes->File = QStringLiteral("notes.txt");
    ObjectCollection<Datafile> files;
    files.Add(QStringLiteral("1"), notes.get());
    const int polls = m_t->windows.Polls();
    QVERIFY(platform->Launch(files, 1001, LabPath(), false));
    QCOMPARE(Transcript(),
             QStringList(Notice(QStringLiteral("Lab could not be started in this session: there "
                                               "is no X display to show its window on.  Start "
                                               "labapp yourself and open notes.txt in ") +
                                LabPath() + QStringLiteral(".  Save your work in ") + LabPath() +
                                QLatin1Char('.'))));
    // Nothing started, searched or waited for.
    QVERIFY(Calls().isEmpty());
    QCOMPARE(m_t->windows.Polls(), polls);
    QCOMPARE(Slept(), qint64(0));
    QCOMPARE(platform->InUse, qint16(-1));
    platform->Save();
    platform->ShutDown();
    QCOMPARE(Transcript(),
             QStringList(Notice(QStringLiteral("You may now shut down any instances of Lab"))));
    QVERIFY(Calls().isEmpty());
}

void TestPlatform::waylandPlatform_data()
{
    QTest::addColumn<bool>("waylandSession");
    QTest::addColumn<bool>("xDisplay");
    QTest::addColumn<bool>("native");

    QTest::newRow("Wayland session with XWayland") << true << true << true;
    QTest::newRow("Wayland session without X") << true << false << true;
    QTest::newRow("X session: driven as any other") << false << true << false;
}

void TestPlatform::waylandPlatform()
{
    QFETCH(bool, waylandSession);
    QFETCH(bool, xDisplay);
    QFETCH(bool, native);
    if (waylandSession)
        qputenv("WAYLAND_DISPLAY", "wayland-0");
    m_t->windows.Sees = xDisplay;
    PlatformRow row;
    row.special = QStringLiteral("Wayland");
    const std::unique_ptr<Platform> platform = Make(row);
    QVERIFY(platform->KeepsWayland());
    const int polls = m_t->windows.Polls();
    const WindowId window = LaunchWithWindow(*platform, true);
    QCOMPARE(m_t->windows.LastNativeSession, native);
    QCOMPARE(Calls().first(), QStringLiteral("StartProgram|/opt/lab/labapp|"));
    if (!native) {
        QCOMPARE(platform->hMain, window);
        QVERIFY(Transcript().isEmpty());
        return;
    }
    // Its window is out of reach: no search, no wait, and the student works the lab by hand.
    QCOMPARE(platform->hMain, WindowId(0));
    QCOMPARE(m_t->windows.Polls(), polls);
    QCOMPARE(Slept(), qint64(0));
    QCOMPARE(Transcript(),
             QStringList(Notice(QStringLiteral("Lab was started in a window of its own that this "
                                               "program cannot control.  In Lab, save any files "
                                               "you create in ") +
                                LabPath() +
                                QStringLiteral(".  Close Lab yourself when you are done."))));
    platform->Save();
    platform->ShutDown();
    QCOMPARE(Transcript(),
             QStringList(Notice(QStringLiteral("You may now shut down any instances of Lab"))));
    QVERIFY(Calls().isEmpty());
}

void TestPlatform::lostWindowIsClosedWhenTheLabEnds_data()
{
    QTest::addColumn<bool>("windowCameLater");
    QTest::newRow("the window came up later: quit keys") << true;
    QTest::newRow("no window ever: the program is ended") << false;
}

void TestPlatform::lostWindowIsClosedWhenTheLabEnds()
{
    QFETCH(bool, windowCameLater);
    const std::unique_ptr<Platform> platform = Make({});
    m_t->dialogs.Answer(MsgBox::No);
    FakeWindowSystem::Window late;
    late.className = QStringLiteral("KoriloLab");
    late.pid = Pid;
    late.closesOnKeys = {{'q', Ctrl}};
    m_t->windows.ScriptStart(Pid);
    QVERIFY(platform->Launch(m_noFiles, 1001, LabPath(), true));
    QCOMPARE(platform->hMain, WindowId(0));
    QVERIFY(Transcript().last().contains(QStringLiteral("could not be found")));
    Calls();
    WindowId window = 0;
    if (windowCameLater) {
        late.appearsAfterPolls = 0;
        window = m_t->windows.AddWindow(late);
    }
    platform->ShutDown();
    QVERIFY(Transcript().isEmpty());
    if (windowCameLater)
        QCOMPARE(Calls(),
                 QStringList({QStringLiteral("ActivateWindow|") + Id(window), Key('q', Ctrl),
                              QStringLiteral("WaitUntilProcessed|") + Id(window)}));
    else
        QCOMPARE(Calls(), QStringList(QStringLiteral("EndProgram|") + QString::number(Pid)));
    QCOMPARE(platform->InUse, qint16(0));
}

// As under weston's XWayland manager: the focus reads as the pointer root whatever is activated,
// so no window can be proven to hold it.
void TestPlatform::focusThatCannotBeProvenSendsNothing()
{
    const std::unique_ptr<Platform> platform = Make({});
    const WindowId lab = LaunchWithWindow(*platform, true);
    QVERIFY(lab);
    Calls();
    m_t->windows.FocusedPid = 0;
    m_t->windows.ActivationMovesFocus = false;
    platform->Save();
    platform->ShutDown();
    // Said once, naming the program; no key typed anywhere; the window is asked to close instead.
    QCOMPARE(Transcript(),
             QStringList(QStringLiteral("Message|") + Title +
                         QStringLiteral("|Unable to bring Lab to the front, so no keys were sent "
                                        "to it.")));
    const QStringList calls = Calls();
    QVERIFY(calls.filter(QStringLiteral("SendKey")).isEmpty());
    QCOMPARE(calls.filter(QStringLiteral("CloseWindow")),
             QStringList(QStringLiteral("CloseWindow|") + Id(lab)));
    QCOMPARE(platform->InUse, qint16(0));
}

void TestPlatform::noticeNamesTheFilesToOpen_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("special");
    QTest::addColumn<QString>("instructions");

    QTest::newRow("no file") << QStringList() << QString()
                             << QStringLiteral("labapp and save any files you create in %1.");
    QTest::newRow("one file") << QStringList{QStringLiteral("a.txt")} << QString()
                              << QStringLiteral("labapp and open a.txt in %1.");
    QTest::newRow("two files") << QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}
                               << QString()
                               << QStringLiteral("labapp and open a.txt and b.txt in %1.");
    QTest::newRow("three files") << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                QStringLiteral("c")}
                                 << QString()
                                 << QStringLiteral("labapp and open a, b and c in %1.");
    QTest::newRow("program in the task directory")
        << QStringList{QStringLiteral("a.txt")} << QStringLiteral("TaskDir")
        << QStringLiteral("%1/labapp and open a.txt in %1.");
}

void TestPlatform::noticeNamesTheFilesToOpen()
{
    QFETCH(QStringList, files);
    QFETCH(QString, special);
    QFETCH(QString, instructions);
    auto student = std::make_unique<Student>(appSession());
    student->AutoLaunch = 0;
    appSession().CurrentCourse->WorkingStudent = student.get();
    appSession().CurrentStudent = std::move(student);
    PlatformRow row;
    row.special = special;
    const std::unique_ptr<Platform> platform = Make(row);
    std::vector<std::unique_ptr<Datafile>> store;
    ObjectCollection<Datafile> datafiles;
    for (const QString& file : files) {
        // A file of another platform in between is left out.
        for (const qint32 platformID : {7, 8}) {
            store.push_back(std::make_unique<Datafile>());
            store.back()->PlatformID = platformID;
            store.back()->File = platformID == 7 ? file : QStringLiteral("other");
            datafiles.Add(QString::number(store.size()), store.back().get());
        }
    }
    QVERIFY(platform->Launch(datafiles, 1001, LabPath(), false));
    QCOMPARE(Transcript(),
             QStringList(Notice(QStringLiteral("Launch ") + instructions.arg(LabPath()))));
    QVERIFY(Calls().isEmpty());
    QCOMPARE(platform->InUse, qint16(-1));
}

void TestPlatform::missingProgramAsksWhereItIs()
{
    const std::unique_ptr<Platform> platform = Make({});
    m_t->windows.ScriptStart(0, 53);
    m_t->dialogs.AnswerLocate(QStringLiteral("/usr/local/lab"));
    FakeWindowSystem::Window shown;
    shown.className = QStringLiteral("KoriloLab");
    shown.pid = Pid;
    m_t->windows.AddWindow(shown);
    m_t->windows.ScriptStart(Pid);
    QVERIFY(platform->Launch(m_noFiles, 1001, LabPath(), false));
    QCOMPARE(Transcript(), QStringList(QStringLiteral("Locate|/opt/lab|labapp|Lab|1100")));
    const QStringList calls = Calls();
    QCOMPARE(calls.at(0), QStringLiteral("StartProgram|/opt/lab/labapp|"));
    QCOMPARE(calls.at(1), QStringLiteral("StartProgram|/usr/local/lab/labapp|"));
    QCOMPARE(platform->ProgramDir(), QStringLiteral("/usr/local/lab"));
    // Remembered for the next course that uses the program.
    Registry registry;
    QCOMPARE(registry.Path(QStringLiteral("Lab")), QStringLiteral("/usr/local/lab"));
}

void TestPlatform::cancelledLocateGivesTheNotice()
{
    const std::unique_ptr<Platform> platform = Make({});
    m_t->windows.ScriptStart(0, 76);
    m_t->dialogs.AnswerLocate(std::nullopt);
    QVERIFY(platform->Launch(m_noFiles, 1001, LabPath(), true));
    QCOMPARE(Transcript(),
             QStringList({QStringLiteral("Locate|/opt/lab|labapp|Lab|1100"),
                          Notice(QStringLiteral("Launch labapp and save any files you create "
                                                "in ") +
                                 LabPath() + QLatin1Char('.'))}));
    QCOMPARE(platform->TaskProcess(), qint64(0));
    Registry registry;
    QCOMPARE(registry.Path(QStringLiteral("Lab")), QStringLiteral("<no entry>"));
}

void TestPlatform::missingProgramInTaskDirectory()
{
    PlatformRow row;
    row.special = QStringLiteral("TaskDir");
    const std::unique_ptr<Platform> platform = Make(row);
    m_t->windows.ScriptStart(0, 53);
    QVERIFY(!platform->Launch(m_noFiles, 1001, LabPath(), true));
    QVERIFY(Transcript().isEmpty());
    QVERIFY(m_t->LogText().contains(QStringLiteral("DEBUG MESSAGE - File labapp was not found in "
                                                   "task directory: ") +
                                    LabPath() + QStringLiteral("\r\n")));
    QCOMPARE(platform->InUse, qint16(0));
}

void TestPlatform::otherStartErrorsFail()
{
    const std::unique_ptr<Platform> platform = Make({});
    m_t->windows.ScriptStart(0, 70);
    QVERIFY(!platform->Launch(m_noFiles, 1001, LabPath(), true));
    QVERIFY(Transcript().isEmpty());
    QVERIFY(m_t->LogText().contains(QStringLiteral("DEBUG ERROR - Error 70: ")));
    QVERIFY(m_t->LogText().contains(QStringLiteral("(/opt/lab/labapp)")));
}

void TestPlatform::keyItems_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("strokes");
    QTest::addColumn<qint64>("slept");
    QTest::addColumn<QString>("logged");

    QTest::newRow("one item") << QStringLiteral("^s") << QStringList() << true
                              << QStringList{Key('s', Ctrl)} << qint64(220) << QString();
    QTest::newRow("two items, a pause after each")
        << QStringLiteral("^s,~") << QStringList() << true
        << QStringList{Key('s', Ctrl), Key(0xff0d, 0)} << qint64(440) << QString();
    QTest::newRow("an empty item only pauses")
        << QStringLiteral(",%{F4}") << QStringList() << true << QStringList{Key(0xffc1, 4)}
        << qint64(440) << QString();
    QTest::newRow("a value is typed as text")
        << QStringLiteral("{V1}~") << QStringList{QStringLiteral("A^")} << true
        << QStringList{Key('A', Shift), Key('^', Shift)} << qint64(220) << QString();
    QTest::newRow("a value without values")
        << QStringLiteral("{V1}") << QStringList() << false << QStringList() << qint64(0)
        << QStringLiteral("Unknown send keys variable: 1");
    QTest::newRow("an unknown value stops the rest")
        << QStringLiteral("^s,{v2},~") << QStringList{QStringLiteral("x")} << false
        << QStringList{Key('s', Ctrl)} << qint64(220)
        << QStringLiteral("Unknown send keys variable: 2");
    QTest::newRow("a malformed item sends nothing of it")
        << QStringLiteral("^s,^") << QStringList() << false << QStringList{Key('s', Ctrl)}
        << qint64(220)
        << QStringLiteral("Malformed key string \"^\" at position 1: a modifier with nothing "
                          "after it");
}

void TestPlatform::keyItems()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, values);
    QFETCH(bool, sent);
    QFETCH(QStringList, strokes);
    QFETCH(qint64, slept);
    QFETCH(QString, logged);
    FakeWindowSystem::Window shown;
    shown.pid = Pid;
    const WindowId window = m_t->windows.AddWindow(shown);
    bool barRaised = false;
    m_t->globals.ActivateAppBar = [&] { barRaised = true; };
    QCOMPARE(SendPlatformKeys(Pid, window, QStringLiteral("Lab"), keys, false, values), sent);
    QStringList keyCalls;
    for (const QString& call : Calls()) {
        if (call.startsWith(QLatin1String("SendKey")))
            keyCalls.append(call);
    }
    QCOMPARE(keyCalls, strokes);
    QCOMPARE(Slept(), slept);
    QCOMPARE(barRaised, sent);
    if (logged.isEmpty())
        QVERIFY(m_t->LogText().isEmpty());
    else
        QVERIFY(m_t->LogText().endsWith(QStringLiteral("DEBUG MESSAGE - ") + logged +
                                        QStringLiteral("\r\n")));
}

void TestPlatform::modalDialogAsksToRetry()
{
    FakeWindowSystem::Window shown;
    shown.pid = Pid;
    shown.enabled = false;
    const WindowId window = m_t->windows.AddWindow(shown);
    m_t->dialogs.Answer(MsgBox::Cancel);
    QVERIFY(!SendPlatformKeys(Pid, window, QStringLiteral("Lab"), QStringLiteral("^s"), true));
    QCOMPARE(Transcript(), QStringList(Busy(QStringLiteral("Lab"))));
    QVERIFY(Calls().isEmpty());

    // Retry once the student closed the dialog.
    m_t->dialogs.AnswerWith([&] {
        m_t->windows.At(window).enabled = true;
        return MsgBox::Retry;
    });
    QVERIFY(SendPlatformKeys(Pid, window, QStringLiteral("Lab"), QStringLiteral("^s"), true));
    QCOMPARE(Transcript(), QStringList(Busy(QStringLiteral("Lab"))));
    QCOMPARE(Calls(), QStringList({QStringLiteral("ActivateWindow|") + Id(window), Key('s', Ctrl),
                                   QStringLiteral("WaitUntilProcessed|") + Id(window)}));

    // Closing the window waits the same way.
    m_t->windows.At(window).enabled = false;
    m_t->dialogs.Answer(MsgBox::Cancel);
    QVERIFY(!ClosePlatformWindow(QStringLiteral("Lab"), window));
    QCOMPARE(Transcript(), QStringList(Busy(QStringLiteral("Lab"))));
    QVERIFY(ClosePlatformWindow(QStringLiteral("Lab"), 0));
}

void TestPlatform::focusGuardStopsKeysForAnotherProgram()
{
    FakeWindowSystem::Window shown;
    shown.pid = Pid;
    const WindowId window = m_t->windows.AddWindow(shown);
    // Another program takes the focus after the first key; bringing ours back works once.
    m_t->windows.AfterSendKey = [&] { m_t->windows.FocusedPid = 77; };
    QVERIFY(SendPlatformKeys(Pid, window, QStringLiteral("Lab"), QStringLiteral("a,b"), true));
    QCOMPARE(Calls(), QStringList({QStringLiteral("ActivateWindow|") + Id(window), Key('a', 0),
                                   QStringLiteral("WaitUntilProcessed|") + Id(window),
                                   QStringLiteral("ActivateWindow|") + Id(window), Key('b', 0),
                                   QStringLiteral("WaitUntilProcessed|") + Id(window)}));

    m_t->windows.AfterSendKey = [&] {
        m_t->windows.FocusedPid = 77;
        m_t->windows.FailActivate = true;
    };
    bool barRaised = false;
    m_t->globals.ActivateAppBar = [&] { barRaised = true; };
    QVERIFY(!SendPlatformKeys(Pid, window, QStringLiteral("Lab"), QStringLiteral("a,b"), false));
    QCOMPARE(Transcript(),
             QStringList(QStringLiteral("Message|") + Title +
                         QStringLiteral("|Unable to bring Lab to the front, so no keys were sent "
                                        "to it.")));
    QStringList keys = Calls().filter(QStringLiteral("SendKey"));
    QCOMPARE(keys, QStringList(Key('a', 0)));
    QVERIFY(!barRaised);
}

void TestPlatform::saveReachesOnlyTheLabInstance()
{
    PlatformRow row;
    row.saveKeys = QStringLiteral("^s,~");
    const std::unique_ptr<Platform> platform = Make(row);
    const WindowId lab = LaunchWithWindow(*platform, true);
    const WindowId answer = LaunchWithWindow(*platform, false);
    QVERIFY(lab && answer && lab != answer);
    QCOMPARE(platform->hMain, lab);
    QCOMPARE(platform->hAnswerMain, answer);
    Calls();
    const qint64 before = Slept();
    platform->Save();
    QCOMPARE(Calls(), QStringList({QStringLiteral("ActivateWindow|") + Id(lab), Key('s', Ctrl),
                                   QStringLiteral("WaitUntilProcessed|") + Id(lab), Key(0xff0d, 0),
                                   QStringLiteral("WaitUntilProcessed|") + Id(lab)}));
    QCOMPARE(Slept() - before, qint64(440));
    QCOMPARE(platform->InUse, qint16(-1));
}

void TestPlatform::shutDown_data()
{
    QTest::addColumn<QString>("quitKeys");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<QStringList>("calls"); // %1 the lab's window, %2 the solution's

    QTest::newRow("quit keys, lab then solution")
        << QStringLiteral("%{F4}") << true << QStringList{QStringLiteral("ActivateWindow|%1"),
                                                          Key(0xffc1, 4),
                                                          QStringLiteral("WaitUntilProcessed|%1"),
                                                          QStringLiteral("ActivateWindow|%2"),
                                                          Key(0xffc1, 4),
                                                          QStringLiteral("WaitUntilProcessed|%2")};
    QTest::newRow("no quit keys: the windows are closed")
        << QString() << true
        << QStringList{QStringLiteral("CloseWindow|%1"), QStringLiteral("WaitUntilProcessed|%1"),
                       QStringLiteral("CloseWindow|%2"), QStringLiteral("WaitUntilProcessed|%2")};
    QTest::newRow("not in use: nothing") << QStringLiteral("^q") << false << QStringList();
}

void TestPlatform::shutDown()
{
    QFETCH(QString, quitKeys);
    QFETCH(bool, inUse);
    QFETCH(QStringList, calls);
    PlatformRow row;
    row.quitKeys = quitKeys;
    const std::unique_ptr<Platform> platform = Make(row);
    const WindowId lab = LaunchWithWindow(*platform, true);
    const WindowId answer = LaunchWithWindow(*platform, false);
    Calls();
    if (!inUse)
        platform->InUse = 0;
    platform->ShutDown();
    QStringList expected;
    for (const QString& call : calls)
        expected.append(QString(call)
                            .replace(QStringLiteral("%1"), Id(lab))
                            .replace(QStringLiteral("%2"), Id(answer)));
    QCOMPARE(Calls(), expected);
    QCOMPARE(platform->InUse, qint16(0));
    QCOMPARE(platform->TaskProcess() == 0, inUse);
    QVERIFY(Transcript().isEmpty());
}

void TestPlatform::shutDownOfALabStartedByTheStudentClosesTheSolution()
{
    const std::unique_ptr<Platform> platform = Make({});
    m_t->windows.ScriptStart(0, 53);
    m_t->dialogs.AnswerLocate(std::nullopt);
    QVERIFY(platform->Launch(m_noFiles, 1001, LabPath(), true));
    const WindowId answer = LaunchWithWindow(*platform, false);
    Transcript();
    Calls();
    platform->ShutDown();
    QCOMPARE(Transcript(),
             QStringList(Notice(QStringLiteral("You may now shut down any instances of Lab"))));
    QCOMPARE(Calls(), QStringList({QStringLiteral("ActivateWindow|") + Id(answer), Key('q', Ctrl),
                                   QStringLiteral("WaitUntilProcessed|") + Id(answer)}));
}

void TestPlatform::registeringProgramShutsDownAtOnce()
{
    PlatformRow row;
    row.special = QStringLiteral("RegOLEApp");
    const std::unique_ptr<Platform> platform = Make(row);
    // The program ends on its quit keys.
    m_t->windows.AfterSendKey = [&] {
        const QList<WindowId> open = m_t->windows.FindWindows(QString(), QString());
        if (!open.isEmpty())
            m_t->windows.RemoveWindow(open.first());
    };
    const WindowId window = LaunchWithWindow(*platform, true);
    QVERIFY(window);
    QCOMPARE(platform->InUse, qint16(0));
    QVERIFY(Calls().contains(Key('q', Ctrl)));
    QVERIFY(Transcript().isEmpty());
}

// Starting another lab marks every platform not in use without touching its programs; whatever
// is still running then is ended with us, and what was closed is not ended again.
void TestPlatform::programsLeftRunningAreEndedAtExit()
{
    const std::unique_ptr<Platform> platform = Make({});
    const WindowId lab = LaunchWithWindow(*platform, true);
    const WindowId answer = LaunchWithWindow(*platform, false);
    QVERIFY(lab && answer);
    const qint64 labProcess = m_t->windows.WindowProcess(lab);
    const qint64 answerProcess = m_t->windows.WindowProcess(answer);
    platform->InUse = 0;
    platform->ShutDown();
    Calls();
    platform->EndPrograms();
    QCOMPARE(Calls(),
             QStringList({QStringLiteral("EndProgram|") + QString::number(labProcess),
                          QStringLiteral("EndProgram|") + QString::number(answerProcess)}));
    QCOMPARE(platform->TaskProcess(), 0);

    const WindowId again = LaunchWithWindow(*platform, true);
    platform->ShutDown();
    QVERIFY(!m_t->windows.WindowExists(again));
    Calls();
    platform->EndPrograms();
    QVERIFY(Calls().isEmpty());
    QVERIFY(Transcript().isEmpty());
}

void TestPlatform::registeringProgramThatWillNotEnd()
{
    PlatformRow row;
    row.special = QStringLiteral("RegOLEApp");
    const std::unique_ptr<Platform> platform = Make(row);
    m_windowsQuit = false;
    m_t->dialogs.Answer(MsgBox::No);
    QVERIFY(LaunchWithWindow(*platform, true));
    QCOMPARE(Transcript(),
             QStringList(
                 Question(QStringLiteral("Timed out shutting down Lab.  Continue waiting?"), 4)));
    QCOMPARE(platform->InUse, qint16(0));
}

void TestPlatform::minimizeAndRestore()
{
    const std::unique_ptr<Platform> platform = Make({});
    platform->Minimize();
    platform->Unminimize();
    QVERIFY(Calls().isEmpty());

    const WindowId lab = LaunchWithWindow(*platform, true);
    const WindowId answer = LaunchWithWindow(*platform, false);
    Calls();
    platform->Minimize();
    QCOMPARE(Calls(), QStringList({QStringLiteral("MinimizeWindow|") + Id(lab),
                                   QStringLiteral("MinimizeWindow|") + Id(answer)}));
    // Only a window that is still minimised is restored.
    m_t->windows.At(answer).minimized = false;
    platform->Unminimize();
    QCOMPARE(Calls(), QStringList(QStringLiteral("RestoreWindow|") + Id(lab)));
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_Platform.moc"
