#include "TestServices.h"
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
};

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

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_Startup.moc"
