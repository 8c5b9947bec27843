#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>

// KoBkgnd ends with the program that owns it, crash or not, and a later program that sends it the
// owner signal becomes the owner instead.
class TestBackdrop : public QObject
{
    Q_OBJECT

private slots:
    void endsWithItsOwner();
    void takingOverMakesTheSenderTheOwner();

private:
    // A process standing for korilon: it lives until killed.
    static void StartOwner(QProcess& owner,
                           const QString& script = QStringLiteral("exec sleep 600"));
    static void StartBackdrop(QProcess& backdrop, qint64 owner);
    // Whether pid blocks the owner signal yet, which it reads from then on.
    static bool ReadsOwnerSignal(qint64 pid);
    // Whether pid watches owner: holds a process descriptor of it.
    static bool Watches(qint64 pid, qint64 owner);
};

void TestBackdrop::StartOwner(QProcess& owner, const QString& script)
{
    owner.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QVERIFY(owner.waitForStarted());
}

void TestBackdrop::StartBackdrop(QProcess& backdrop, qint64 owner)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    backdrop.setProcessEnvironment(environment);
    backdrop.start(QStringLiteral(BACKDROP_PATH),
                   {QStringLiteral("--owner"), QString::number(owner)});
    QVERIFY(backdrop.waitForStarted());
}

bool TestBackdrop::ReadsOwnerSignal(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigBlk:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGUSR1 - 1)) & 1;
    }
    return false;
}

bool TestBackdrop::Watches(qint64 pid, qint64 owner)
{
    const QString dir = QStringLiteral("/proc/%1/fdinfo").arg(pid);
    for (const QString& fd : QDir(dir).entryList(QDir::Files)) {
        QFile info(dir + u'/' + fd);
        if (info.open(QIODevice::ReadOnly) &&
            info.readAll().contains("\nPid:\t" + QByteArray::number(owner) + '\n'))
            return true;
    }
    return false;
}

void TestBackdrop::endsWithItsOwner()
{
    QProcess owner;
    StartOwner(owner);
    QProcess backdrop;
    StartBackdrop(backdrop, owner.processId());
    QVERIFY(!backdrop.waitForFinished(1000)); // up while its owner is
    owner.kill();
    owner.waitForFinished();
    QVERIFY(backdrop.waitForFinished(5000));
    QCOMPARE(backdrop.exitStatus(), QProcess::NormalExit);
    QCOMPARE(backdrop.exitCode(), 0);
}

void TestBackdrop::takingOverMakesTheSenderTheOwner()
{
    QProcess first;
    StartOwner(first);
    QProcess backdrop;
    StartBackdrop(backdrop, first.processId());
    QTRY_VERIFY_WITH_TIMEOUT(ReadsOwnerSignal(backdrop.processId()), 10000);
    // The second owner signals, then lives on under the same process id.
    QProcess second;
    StartOwner(second, QStringLiteral("kill -USR1 %1 && exec sleep 600").arg(backdrop.processId()));
    QTRY_VERIFY_WITH_TIMEOUT(Watches(backdrop.processId(), second.processId()), 10000);
    first.kill();
    first.waitForFinished();
    QVERIFY(!backdrop.waitForFinished(1000)); // the first owner's end no longer matters
    second.kill();
    second.waitForFinished();
    QVERIFY(backdrop.waitForFinished(5000));
    QCOMPARE(backdrop.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestBackdrop)
#include "tst_Backdrop.moc"
