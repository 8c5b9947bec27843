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
    QVERIFY(windows.StartProgram(QStringLiteral("true"), {}, QString(), false, error) > 0);
    QCOMPARE(error, 0);
    QVERIFY(windows.FindWindows(QString(), QString()).isEmpty());
    QCOMPARE(windows.StartProgram(QStringLiteral("/nonexistent/prog"), {}, QString(), false, error),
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

QTEST_GUILESS_MAIN(TestProcesses)
#include "tst_Processes.moc"
