#include "TestServices.h"
#include "common/RegistryFile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

namespace {

constexpr int Programs = 8;

struct Outcome
{
    int exitCode = -1;
    QString errors;
};

// Starts the programs together and waits for every one of them.
std::vector<Outcome> RunAtOnce(const QString& work, const QStringList& students)
{
    std::vector<std::unique_ptr<QProcess>> programs;
    for (const QString& student : students) {
        programs.push_back(std::make_unique<QProcess>());
        programs.back()->start(
            QStringLiteral(CRASH_DRIVER),
            {QStringLiteral("run"), work, student, QStringLiteral("2"), QStringLiteral("5")});
    }
    std::vector<Outcome> outcomes;
    for (auto& program : programs) {
        program->waitForFinished(240000);
        outcomes.push_back(
            {program->exitStatus() == QProcess::NormalExit ? program->exitCode() : -1,
             QString::fromUtf8(program->readAllStandardError())});
    }
    return outcomes;
}

QString Setup(const QTemporaryDir& dir)
{
    const QString work = dir.path();
    const int setup =
        QProcess::execute(QStringLiteral(CRASH_DRIVER), {QStringLiteral("setup"), work});
    return setup == 0 ? work : QString();
}

} // namespace

// Several programs starting at the same moment: on a course the registry does not know yet,
// and on the one guest journal.
class TestConcurrentStart : public QObject
{
    Q_OBJECT

private slots:
    void eightProgramsRegisterTheCourseOnce();
    void eightGuestsShareNothingButTheMessage();
};

void TestConcurrentStart::eightProgramsRegisterTheCourseOnce()
{
    QTemporaryDir dir;
    const QString work = Setup(dir);
    QVERIFY(!work.isEmpty());
    QStringList students;
    for (int i = 1; i <= Programs; ++i)
        students.append(QStringLiteral("s%1").arg(i));
    const std::vector<Outcome> outcomes = RunAtOnce(work, students);
    for (const Outcome& outcome : outcomes)
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
    RegistryFile registry(work + QStringLiteral("/registry.reg"));
    QString name;
    QCOMPARE(registry.QueryValue(QStringLiteral("Software\\Merrow\\Korilo\\LINUX"),
                                 QStringLiteral("Name"), name),
             RegCode::Success);
    QCOMPARE(name, QStringLiteral("Linux Text"));
    QStringList registered;
    for (int i = 0;; ++i) {
        QString student;
        if (registry.EnumSubKey(QStringLiteral("Software\\Merrow\\Korilo\\Students\\LINUX"), i,
                                student) != RegCode::Success)
            break;
        registered.append(student);
    }
    QCOMPARE(registered, students);
}

void TestConcurrentStart::eightGuestsShareNothingButTheMessage()
{
    QTemporaryDir dir;
    const QString work = Setup(dir);
    QVERIFY(!work.isEmpty());
    const std::vector<Outcome> outcomes =
        RunAtOnce(work, QStringList(Programs, QStringLiteral("guest")));
    int signedIn = 0;
    for (const Outcome& outcome : outcomes) {
        if (outcome.exitCode == 0) {
            ++signedIn;
            continue;
        }
        // The one message a second session gets, and nothing else.
        QVERIFY2(outcome.errors.contains(QStringLiteral("is in use by another session")),
                 qPrintable(outcome.errors));
        QVERIFY2(!outcome.errors.contains(QStringLiteral("Unable to")), qPrintable(outcome.errors));
        QCOMPARE(outcome.errors.count(QStringLiteral("Message|")), 1);
    }
    QVERIFY(signedIn >= 1);
    const int checked = QProcess::execute(
        QStringLiteral(CRASH_DRIVER),
        {QStringLiteral("check"), work, QStringLiteral("guest"), work + QStringLiteral("/none")});
    QCOMPARE(checked, 0);
}

QTEST_GUILESS_MAIN(TestConcurrentStart)
#include "tst_ConcurrentStart.moc"
