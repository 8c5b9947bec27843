#include "common/ErrorNumbers.h"
#include "common/NullWindowSystem.h"
#include "common/Processes.h"

#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <unistd.h>

// Starting programs detached, from an argument vector, and the process-tree check.
class TestProcesses : public QObject
{
    Q_OBJECT

private slots:
    void startsFromArgumentVectorWithoutShell();
    void failuresGiveErrorNumbers_data();
    void failuresGiveErrorNumbers();
    void descendants();
    void nullWindowSystemStartsButFindsNoWindow();
    void startsInTheGivenDirectory();
    void xDisplayEnvironment_data();
    void xDisplayEnvironment();
    void programGetsTheGivenEnvironment();
    void endProcessGroupEndsTheProgram();
};

void TestProcesses::startsFromArgumentVectorWithoutShell()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out $(x) ; y.txt"));
    int error = -1;
    // touch by PATH lookup: the name with shell characters must arrive as one file name.
    const qint64 pid =
        StartDetachedProcess(QStringLiteral("touch"), {target}, QString(), false, error);
    QVERIFY(pid > 0);
    QCOMPARE(error, 0);
    QTRY_VERIFY(QFile::exists(target));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

void TestProcesses::failuresGiveErrorNumbers_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("error");
    QTest::newRow("missing path") << QStringLiteral("/nonexistent/dir/prog") << Err::FileNotFound;
    QTest::newRow("missing name") << QStringLiteral("korilo-no-such-program") << Err::FileNotFound;
    QTest::newRow("empty") << QString() << Err::BadFileName;
    QTest::newRow("not executable") << QStringLiteral("/etc/hostname") << Err::PathFileAccess;
}

void TestProcesses::failuresGiveErrorNumbers()
{
    QFETCH(QString, program);
    QFETCH(int, error);
    int got = 0;
    QCOMPARE(StartDetachedProcess(program, {}, QString(), false, got), qint64(0));
    QCOMPARE(got, error);
}

void TestProcesses::descendants()
{
    const qint64 self = getpid();
    QVERIFY(IsProcessDescendant(self, self));
    QVERIFY(IsProcessDescendant(self, getppid()));
    QVERIFY(!IsProcessDescendant(getppid(), self));
    QVERIFY(!IsProcessDescendant(0, self));
    int error = 0;
    const qint64 sleeper = StartDetachedProcess(QStringLiteral("sleep"), {QStringLiteral("30")},
                                                QString(), false, error);
    QVERIFY(sleeper > 0);
    // Detached: it no longer descends from us.
    QVERIFY(!IsProcessDescendant(sleeper, self));
    QVERIFY(IsProcessDescendant(sleeper, sleeper));
    kill(pid_t(sleeper), SIGTERM);
}

void TestProcesses::nullWindowSystemStartsButFindsNoWindow()
{
    NullWindowSystem windows;
    int error = -1;
    QVERIFY(windows.StartProgram(QStringLiteral("true"), {}, QString(), {}, error) > 0);
    QCOMPARE(error, 0);
    QVERIFY(windows.FindWindows(QString(), QString()).isEmpty());
    QVERIFY(!windows.SeesWindows());
    QCOMPARE(windows.StartProgram(QStringLiteral("/nonexistent/prog"), {}, QString(), {}, error),
             qint64(0));
    QCOMPARE(error, Err::FileNotFound);
}

void TestProcesses::startsInTheGivenDirectory()
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    int error = -1;
    // A relative name lands in the child's working directory, and ours stays where it was.
    QVERIFY(StartDetachedProcess(QStringLiteral("touch"), {QStringLiteral("here.txt")}, dir.path(),
                                 false, error) > 0);
    QCOMPARE(error, 0);
    QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("here.txt"))));
    QCOMPARE(QDir::currentPath(), before);
}

void TestProcesses::xDisplayEnvironment_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("kept");

    const QStringList hints = {
        QStringLiteral("GDK_BACKEND=x11"),      QStringLiteral("QT_QPA_PLATFORM=xcb"),
        QStringLiteral("SDL_VIDEODRIVER=x11"),  QStringLiteral("CLUTTER_BACKEND=x11"),
        QStringLiteral("MOZ_ENABLE_WAYLAND=0"), QStringLiteral("ELECTRON_OZONE_PLATFORM_HINT=x11")};
    QTest::newRow("Wayland session with XWayland")
        << QStringList{QStringLiteral("HOME=/home/ada"),
                       QStringLiteral("WAYLAND_DISPLAY=wayland-0"), QStringLiteral("DISPLAY=:0"),
                       QStringLiteral("GDK_BACKEND=wayland"),
                       QStringLiteral("QT_QPA_PLATFORM=wayland;xcb")}
        << QStringList{QStringLiteral("HOME=/home/ada"), QStringLiteral("DISPLAY=:0")} + hints;
    QTest::newRow("X session: hints only") << QStringList{QStringLiteral("DISPLAY=:1")}
                                           << QStringList{QStringLiteral("DISPLAY=:1")} + hints;
    QTest::newRow("names that only begin the same are kept")
        << QStringList{QStringLiteral("WAYLAND_DISPLAY_OLD=x"), QStringLiteral("GDK_BACKENDS=y")}
        << QStringList{QStringLiteral("WAYLAND_DISPLAY_OLD=x"), QStringLiteral("GDK_BACKENDS=y")} +
               hints;
}

void TestProcesses::xDisplayEnvironment()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, kept);
    QCOMPARE(XDisplayEnvironment(environment), kept);
}

void TestProcesses::programGetsTheGivenEnvironment()
{
    QTemporaryDir dir;
    const QStringList environment = XDisplayEnvironment(
        {QStringLiteral("WAYLAND_DISPLAY=wayland-0"), QStringLiteral("KORILO_MARK=lab"),
         QStringLiteral("PATH=/usr/bin:/bin")});
    int error = -1;
    // The shell here is the program under test's stand-in, started from an argument vector.
    QVERIFY(StartDetachedProcess(
                QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("env >env.part && mv env.part env")},
                dir.path(), false, error, environment) > 0);
    QTRY_VERIFY(QFile::exists(dir.filePath(QStringLiteral("env"))));
    QFile file(dir.filePath(QStringLiteral("env")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList seen = QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'));
    QVERIFY(seen.contains(QStringLiteral("KORILO_MARK=lab")));
    QVERIFY(seen.contains(QStringLiteral("GDK_BACKEND=x11")));
    QVERIFY(seen.filter(QStringLiteral("WAYLAND_DISPLAY")).isEmpty());
}

void TestProcesses::endProcessGroupEndsTheProgram()
{
    int error = 0;
    const qint64 sleeper = StartDetachedProcess(QStringLiteral("sleep"), {QStringLiteral("60")},
                                                QString(), false, error);
    QVERIFY(sleeper > 0);
    QVERIFY(EndProcessGroup(sleeper));
    // Gone, or a zombie waiting for whoever adopted it.
    const auto ended = [&] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(sleeper));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray line = stat.readAll();
        return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
    };
    QTRY_VERIFY(ended());
    QVERIFY(!EndProcessGroup(0));
}

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_Processes.moc"
