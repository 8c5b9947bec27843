#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Registry.h"
#include "session/Session.h"
#include "session/Startup.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// Start-up as far as it goes: shared values, locations from the environment, the course named
// on the command line, and the real program started on an empty registry.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void logDirectoryFollowsTheEnvironment_data();
    void logDirectoryFollowsTheEnvironment();
    void initGlobalsCreatesTheLogDirectory();
    void unknownCourseIsLoggedOnce();
    void registeredCourseGivesNameAndDirectory();
    void programLogsAnUnknownCourse();
    void unknownCourseFallsBackToTheOpenCourseWindow();
    void directoryWithoutCourseAsksAgainAndCancelEnds();
    void missingDirectoryIsNotAValidPath();
    void locateFileFlags_data();
    void locateFileFlags();
    void backdropStartsOnceAndShutdownRemembersIt();
    void backdropLeftUpIsTakenOver_data();
    void backdropLeftUpIsTakenOver();
};

namespace {

// Stands in for the application bar and the splash; records what start-up asked of them.
class FakeBar : public AppBarView, public StartupScreen
{
public:
    void SetSessionLabels(const QString& syllabus, const QString& student) override
    {
        calls.append(QStringLiteral("Labels|") + syllabus + QLatin1Char('|') + student);
    }
    void LayoutAppBar() override {}
    void PlaceBar(int left, int top, int width, int height) override
    {
        calls.append(QStringLiteral("Place|%1,%2,%3,%4").arg(left).arg(top).arg(width).arg(height));
    }
    void BarGeometry(int& left, int& top, int& width, int& height) const override
    {
        left = top = 0;
        width = 6000;
        height = 900;
    }
    void SetTitle(const QString& title) override { calls.append(QStringLiteral("Title|") + title); }
    void SetMultiUser(bool on) override
    {
        calls.append(QStringLiteral("MultiUser|") +
                     (on ? QStringLiteral("on") : QStringLiteral("off")));
    }
    void SetTutorMode(bool) override {}
    void ShowBar() override { calls.append(QStringLiteral("Show")); }
    void UnloadAllForms() override { calls.append(QStringLiteral("Unload")); }
    void ShowSplash(const QString& dir) override
    {
        calls.append(QStringLiteral("Splash|") + dir);
        splashShownAt = appClock().TickCount();
    }
    void CloseSplash() override
    {
        calls.append(QStringLiteral("SplashClosed|%1").arg(appClock().TickCount() - splashShownAt));
    }
    QStringList calls;
    qint64 splashShownAt = 0;
};

const ScreenFacts Screen{19200, 14400, 13950};

// What a program directory holds that start-up reads: the sounds' marker file.
void InstallProgram(const TestServices& t)
{
    QDir().mkpath(t.globals.ProgramDir + QStringLiteral("/Waves"));
    QFile(t.globals.ProgramDir + QStringLiteral("/Waves/stop.wav")).open(QIODevice::WriteOnly);
}

} // namespace

void TestStartup::logDirectoryFollowsTheEnvironment_data()
{
    QTest::addColumn<QByteArray>("logDir");
    QTest::addColumn<QByteArray>("stateHome");
    QTest::addColumn<QByteArray>("home");
    QTest::addColumn<QString>("expected");
    QTest::newRow("explicit") << QByteArray("/l") << QByteArray("/s") << QByteArray("/h")
                              << QStringLiteral("/l");
    QTest::newRow("state home") << QByteArray() << QByteArray("/s") << QByteArray("/h")
                                << QStringLiteral("/s/korilo");
    QTest::newRow("home") << QByteArray() << QByteArray() << QByteArray("/h")
                          << QStringLiteral("/h/.local/state/korilo");
    QTest::newRow("nothing") << QByteArray() << QByteArray() << QByteArray() << QString();
}

void TestStartup::logDirectoryFollowsTheEnvironment()
{
    QFETCH(QByteArray, logDir);
    QFETCH(QByteArray, stateHome);
    QFETCH(QByteArray, home);
    const QByteArray saved[] = {qgetenv("KORILO_LOG_DIR"), qgetenv("XDG_STATE_HOME"),
                                qgetenv("HOME")};
    qputenv("KORILO_LOG_DIR", logDir);
    qputenv("XDG_STATE_HOME", stateHome);
    qputenv("HOME", home);
    const QString dir = ErrorLogDirectory();
    qputenv("KORILO_LOG_DIR", saved[0]);
    qputenv("XDG_STATE_HOME", saved[1]);
    qputenv("HOME", saved[2]);
    QTEST(dir, "expected");
}

void TestStartup::initGlobalsCreatesTheLogDirectory()
{
    TestServices t;
    const QByteArray saved = qgetenv("KORILO_LOG_DIR");
    qputenv("KORILO_LOG_DIR", QFile::encodeName(t.Dir() + QStringLiteral("/new/logs")));
    Globals fresh;
    const bool ok = InitGlobals(fresh);
    qputenv("KORILO_LOG_DIR", saved);
    QVERIFY(ok);
    QCOMPARE(fresh.ErrorLogPath, t.Dir() + QStringLiteral("/new/logs/KoErrors.txt"));
    QVERIFY(QFileInfo(t.Dir() + QStringLiteral("/new/logs")).isDir());
    QCOMPARE(fresh.NL, QStringLiteral("\r\n"));
    QCOMPARE(fresh.Tab, QStringLiteral("\t"));
    QCOMPARE(fresh.ProgramDir, QCoreApplication::applicationDirPath());
}

void TestStartup::unknownCourseIsLoggedOnce()
{
    TestServices t;
    QString name = QStringLiteral("junk");
    QString dir = QStringLiteral("junk");
    QVERIFY(!ResolveCommandLineCourse(QStringLiteral("BOGUS"), name, dir));
    QCOMPARE(name, QString());
    QCOMPARE(dir, QString());
    QCOMPARE(t.LogLines(), QStringList{QStringLiteral("[12/16/26 09:30 AM] DEBUG MESSAGE - "
                                                      "Registry entry for course not found: "
                                                      "BOGUS")});
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestStartup::registeredCourseGivesNameAndDirectory()
{
    TestServices t;
    const QString courseDir = t.Dir() + QStringLiteral("/intro");
    QDir().mkpath(courseDir);
    QFile database(courseDir + QStringLiteral("/Course.mdb"));
    QVERIFY(database.open(QIODevice::WriteOnly));
    t.WriteRegistry(QStringLiteral("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\"
                                   "Intro 1]\n\"Name\"=\"Introduction\"\n\"CoursePath\"=\"%1\"\n")
                        .arg(courseDir)
                        .toUtf8());
    QString name;
    QString dir;
    QVERIFY(ResolveCommandLineCourse(QStringLiteral("intro 1"), name, dir));
    QCOMPARE(name, QStringLiteral("Introduction"));
    QCOMPARE(dir, courseDir);
    QVERIFY(t.LogText().isEmpty());
}

void TestStartup::programLogsAnUnknownCourse()
{
    TestServices t;
    const QString registry = t.Dir() + QStringLiteral("/empty.reg");
    QFile(registry).open(QIODevice::WriteOnly);
    const QString logDir = t.Dir() + QStringLiteral("/log");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORILO_REGISTRY"), registry);
    environment.insert(QStringLiteral("KORILO_LOG_DIR"), logDir);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess korilon;
    korilon.setProcessEnvironment(environment);
    korilon.start(QStringLiteral(KORILON_PATH), {QStringLiteral("BOGUS")});
    QVERIFY(korilon.waitForStarted());
    // The program ends on a notice that nobody answers here; stop it once it has logged.
    QFile log(logDir + QStringLiteral("/KoErrors.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(log.exists() && log.size() > 0, 30000);
    QTest::qWait(500);
    korilon.kill();
    korilon.waitForFinished();
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 1);
    static const QRegularExpression expected(
        QStringLiteral("^\\[\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d (AM|PM)\\] DEBUG MESSAGE - Registry "
                       "entry for course not found: BOGUS$"));
    QVERIFY2(expected.match(lines.front()).hasMatch(), qPrintable(lines.front()));
}

void TestStartup::unknownCourseFallsBackToTheOpenCourseWindow()
{
    TestServices t;
    InstallProgram(t);
    CourseFixture fixture(t);
    {
        Registry registry;
        registry.AddCourse(QStringLiteral("LINUX"), QStringLiteral("Linux Text"), fixture.courseDir,
                           fixture.courseDir + QStringLiteral("/LabFiles"),
                           fixture.courseDir + QStringLiteral("/Answers"));
        registry.LetBackdrop(false);
        registry.LetDefStudentPath(t.Dir() + QStringLiteral("/students"));
    }
    t.WriteRegistry(t.RegistryText().toUtf8() +
                    "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Tutor 1.0]\n"
                    "\"DemoMode\"=\"True\"\n");
    t.dialogs.AnswerOpenCourse(
        QStringList{QStringLiteral("LINUX"), QStringLiteral("Linux Text"), fixture.courseDir});
    FakeBar bar;
    appSession().Bar = &bar;
    QVERIFY(InitApplication(QStringLiteral("BOGUS"), bar, bar, Screen));
    appSession().Bar = nullptr;
    QCOMPARE(t.LogLines().first().section(QStringLiteral(" - "), 1),
             QStringLiteral("Registry entry for course not found: BOGUS"));
    QVERIFY(t.dialogs.TakeTranscript().contains(QStringLiteral("OpenCourse")));
    QCOMPARE(bar.calls.at(0), QStringLiteral("Splash|") + fixture.courseDir);
    QCOMPARE(bar.calls.at(1), QStringLiteral("SplashClosed|2500"));
    QCOMPARE(bar.calls.at(2), QStringLiteral("Place|13200,13050,6000,5250"));
    QCOMPARE(t.globals.CourseName, QStringLiteral("Linux Text"));
    QCOMPARE(t.globals.StartupCourseID, QStringLiteral("LINUX"));
    // The guest is signed in on the course and the bar shows the session.
    QVERIFY(t.globals.IsGuest);
    QVERIFY(t.globals.CourseOpen);
    QVERIFY(bar.calls.contains(QStringLiteral("Title|Korilo Control Center - Linux Text")));
    QVERIFY(bar.calls.contains(QStringLiteral("Show")));
    QCOMPARE(bar.calls.last(), QStringLiteral("Labels|Entire Course|Guest"));
}

void TestStartup::directoryWithoutCourseAsksAgainAndCancelEnds()
{
    TestServices t;
    InstallProgram(t);
    const QString empty = t.Dir() + QStringLiteral("/empty");
    QDir().mkpath(empty);
    t.dialogs.AnswerOpenCourse(QStringList{QStringLiteral("X"), QStringLiteral("X"), empty});
    t.dialogs.AnswerOpenCourse(std::nullopt);
    FakeBar bar;
    QVERIFY(!InitApplication(QString(), bar, bar, Screen));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("OpenCourse"),
                          QStringLiteral("Message|Korilo Workshop|Course not found in specified "
                                         "directory: ") +
                              empty,
                          QStringLiteral("OpenCourse")}));
    QVERIFY(bar.calls.isEmpty());
}

void TestStartup::missingDirectoryIsNotAValidPath()
{
    TestServices t;
    InstallProgram(t);
    t.dialogs.AnswerOpenCourse(
        QStringList{QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("/no/such/dir")});
    t.dialogs.AnswerOpenCourse(std::nullopt);
    FakeBar bar;
    QVERIFY(!InitApplication(QString(), bar, bar, Screen));
    QCOMPARE(t.dialogs.TakeTranscript().at(1),
             QStringLiteral("Message|Korilo Workshop|Not a valid path: /no/such/dir"));
}

void TestStartup::locateFileFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("lastPrompt");
    QTest::newRow("quiet") << 0 << false << "";
    QTest::newRow("message") << 1 << false << "Message|Korilo Workshop|File not found: %1/KoBkgnd";
    QTest::newRow("dialog then found") << 2 << true << "Locate|%1|KoBkgnd|KoBkgnd|1100";
    QTest::newRow("remembered") << 4 << true << "";
}

void TestStartup::locateFileFlags()
{
    TestServices t;
    QFETCH(int, flags);
    QFETCH(bool, found);
    QFETCH(QString, lastPrompt);
    const QString empty = t.Dir() + QStringLiteral("/empty");
    const QString other = t.Dir() + QStringLiteral("/other");
    QDir().mkpath(empty);
    QDir().mkpath(other);
    QFile(other + QStringLiteral("/KoBkgnd")).open(QIODevice::WriteOnly);
    if (flags == 2)
        t.dialogs.AnswerLocate(other);
    if (flags == 4)
        Registry().LetPath(QStringLiteral("KoBkgnd"), other);
    QString dir = empty;
    QCOMPARE(LocateFile(QStringLiteral("KoBkgnd"), dir, flags), found);
    QCOMPARE(dir, found ? other : empty);
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.isEmpty() ? QString() : transcript.last(), lastPrompt.arg(empty));
}

void TestStartup::backdropStartsOnceAndShutdownRemembersIt()
{
    TestServices t;
    QFile(t.globals.ProgramDir + QStringLiteral("/KoBkgnd")).open(QIODevice::WriteOnly);
    FakeWindowSystem::Window backdrop;
    backdrop.className = QStringLiteral("KoBackDrop");
    backdrop.pid = 4000;
    const WindowId window = t.windows.AddWindow(backdrop);
    SetBackdrop(true);
    SetBackdrop(true);
    QCOMPARE(t.globals.BackdropWindow, window);
    QStringList starts;
    for (const QString& call : t.windows.TakeCalls()) {
        if (call.startsWith(QStringLiteral("Start")))
            starts.append(call);
    }
    QCOMPARE(starts.size(), 1);
    t.globals.CourseOpen = true;
    t.globals.OpenCourseID = QStringLiteral("C1");
    FakeBar bar;
    Shutdown(bar);
    QVERIFY(t.globals.ShuttingDown);
    QCOMPARE(t.globals.BackdropWindow, WindowId(0));
    QVERIFY(t.windows.TakeCalls().join(QLatin1Char('\n')).contains(QStringLiteral("Close")));
    Registry registry;
    QVERIFY(registry.SetCourseID(QStringLiteral("C1")));
    QVERIFY(registry.Backdrop());
    QVERIFY(t.RegistryText().contains(QStringLiteral("\"Backdrop\"=\"True\"")));
}

// A backdrop left up by an earlier run is taken over rather than doubled; a new one is started
// with this program as its owner, so it ends when this program does.
void TestStartup::backdropLeftUpIsTakenOver_data()
{
    QTest::addColumn<bool>("adopts");
    QTest::newRow("left up: taken over") << true;
    QTest::newRow("gone or not ours: started anew") << false;
}

void TestStartup::backdropLeftUpIsTakenOver()
{
    QFETCH(bool, adopts);
    TestServices t;
    QFile(t.globals.ProgramDir + QStringLiteral("/KoBkgnd")).open(QIODevice::WriteOnly);
    FakeWindowSystem::Window left;
    left.className = QStringLiteral("KoBackDrop");
    left.pid = 777;
    const WindowId leftWindow = t.windows.AddWindow(left);
    FakeWindowSystem::Window started;
    started.className = QStringLiteral("KoBackDrop");
    started.pid = 4000;
    const WindowId startedWindow = t.windows.AddWindow(started);
    t.windows.Adopts = adopts;
    SetBackdrop(true);
    const QStringList calls = t.windows.TakeCalls().filter(
        QRegularExpression(QStringLiteral("^(AdoptProgram|StartProgram)")));
    const QString program = t.globals.ProgramDir + QStringLiteral("/KoBkgnd");
    const QString owner = QString::number(QCoreApplication::applicationPid());
    if (adopts) {
        QCOMPARE(t.globals.BackdropWindow, leftWindow);
        QCOMPARE(calls, QStringList{QStringLiteral("AdoptProgram|777|KoBkgnd")});
    } else {
        QCOMPARE(t.globals.BackdropWindow, startedWindow);
        QCOMPARE(calls, (QStringList{QStringLiteral("AdoptProgram|777|KoBkgnd"),
                                     QStringLiteral("AdoptProgram|4000|KoBkgnd"),
                                     QStringLiteral("StartProgram|") + program +
                                         QStringLiteral("|--owner|") + owner}));
    }
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_Startup.moc"
