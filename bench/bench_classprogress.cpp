// Rollbook's Class Progress report over a class of 200 students of the 1,000-task course: every
// journal is opened read-only and its rolled-up figures read. Target: well under a second (at
// most 500 ms). Also prints the same read on one thread, the CSV and xAPI exports, and one
// student's goals and skills. Then a class of 500 against the sqlite3 shell reading the same rows
// from the same 500 files in one run of the shell, the runs alternating (target: at most 1.5).
#include "BenchSupport.h"
#include "ClassExport.h"
#include "ClassProgress.h"
#include "JournalReader.h"
#include "RegistrySnapshot.h"
#include "course/Course.h"
#include "course/Task.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <cstdio>

namespace {

constexpr int Students = 200;
constexpr int LargeClass = 500;
// A class part-way through the course: each student has finished the first quarter.
constexpr int TasksDone = 250;

QList<Task*> TasksInOrder(Course& course)
{
    QList<Task*> tasks;
    for (CourseObject* goal : course.Children()) {
        for (CourseObject* skill : goal->Children()) {
            for (CourseObject* task : skill->Children())
                tasks.append(static_cast<Task*>(task));
        }
    }
    return tasks;
}

// The first tasks answered (one of two post-test answers right) and done, in the benchmark's
// journal, through the student program's own code.
bool WorkThroughCourse(LargeCourseBench& bench)
{
    Course course;
    if (!course.Init(bench.studentDir, QString()))
        return false;
    const QList<Task*> tasks = TasksInOrder(course);
    qint32 question = 1;
    for (Task* task : tasks.first(std::min<qsizetype>(TasksDone, tasks.size()))) {
        bench.clock.Advance(60 * 1000);
        course.RecordAnswer(task->ID, question++, 1, QString(), true, true, true, false);
        course.RecordAnswer(task->ID, question++, 1, QString(), false, true, true, false);
        course.RecordAnswer(task->ID, question++, 2, QString(), false, false, false, false);
        if (!course.TaskDone(*task, false))
            return false;
    }
    return true;
}

QString Quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// The class: each student's directory holds a copy of the worked journal; the registry lists
// them all under the course LARGE.
QString MakeClass(const LargeCourseBench& bench, int students, const QString& registryName)
{
    const QString journal = bench.studentDir + QStringLiteral("/Journal.mdb");
    QString registry = QStringLiteral("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\"
                                      "LARGE]\n\"Name\"=\"Large Course\"\n");
    for (int n = 0; n < students; ++n) {
        const QString id = QStringLiteral("s%1").arg(n, 3, 10, QLatin1Char('0'));
        const QString dir = bench.work.filePath(QStringLiteral("class/") + id);
        QDir().mkpath(dir);
        if (!QFile::exists(dir + QStringLiteral("/Journal.mdb")) &&
            !QFile::copy(journal, dir + QStringLiteral("/Journal.mdb")))
            return {};
        registry += QStringLiteral("\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\"
                                   "LARGE\\") +
                    id + QStringLiteral("]\n\"Name\"=") + Quoted(QStringLiteral("Student ") + id) +
                    QStringLiteral("\n\"Path\"=") + Quoted(dir) + QLatin1Char('\n');
    }
    const QString path = bench.work.filePath(registryName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(registry.toUtf8()) < 0)
        return {};
    return path;
}

// The sqlite3 shell, one run for the whole class, opening each journal read-only and reading the
// rows the report reads; the script is made before the timing starts.
QByteArray ShellScript(const ClassReport& report)
{
    QByteArray script;
    for (const StudentProgress& student : report.students)
        script += ".open --readonly '" + student.journalPath.toUtf8() +
                  "'\nSELECT NumTasks, TasksDone, PreAnswered, PreCorrect, PreSure, Answered, "
                  "Correct, Sure, Score, (SELECT MAX(DoneDate) FROM Task WHERE Done <> 0), "
                  "(SELECT COUNT(*) FROM Task WHERE Done <> 0 AND TaskSkipped <> 0) FROM Course "
                  "ORDER BY ID LIMIT 1;\n";
    return script;
}

qsizetype ReadWithShell(const QByteArray& script)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch")});
    shell.write(script);
    shell.closeWriteChannel();
    shell.waitForFinished(120000);
    return shell.readAllStandardOutput().count('\n');
}

// Class Progress over 500 journals against the sqlite3 shell on the same files.
void CompareWithShell(const LargeCourseBench& bench)
{
    const QString registryPath = MakeClass(bench, LargeClass, QStringLiteral("class500.reg"));
    if (registryPath.isEmpty()) {
        std::fprintf(stderr, "cannot make the class of 500\n");
        return;
    }
    std::optional<ClassReport> report =
        ClassProgress::read(RegistrySnapshot::readFile(registryPath), QStringLiteral("LARGE"));
    if (!report || report->students.size() != LargeClass) {
        std::fprintf(stderr, "the report did not read the class of 500\n");
        return;
    }
    const QByteArray script = ShellScript(*report);
    double ours = 1e9;
    double shell = 1e9;
    qsizetype rows = 0;
    // Alternating, so that a machine that gets busier or quieter weighs on both alike.
    for (int run = 0; run < 5; ++run) {
        ours = std::min(ours, BestOf(1, [&] {
                            report = ClassProgress::read(RegistrySnapshot::readFile(registryPath),
                                                         QStringLiteral("LARGE"));
                        }));
        shell = std::min(shell, BestOf(1, [&] { rows = ReadWithShell(script); }));
    }
    std::printf("Class progress, %d journals:       %.1f ms\n", LargeClass, ours);
    std::printf("sqlite3 shell, same rows (%lld):    %.1f ms\n", static_cast<long long>(rows),
                shell);
    std::printf("ratio (target <= 1.5):            %.2f\n", ours / shell);
    BenchResult(QStringLiteral("class progress, 500 journals against sqlite3 (ms)"), ours, shell,
                1.5);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    LargeCourseBench bench;
    if (!bench.ready || !WorkThroughCourse(bench)) {
        std::fprintf(stderr, "cannot prepare the benchmark journal\n");
        return 1;
    }
    const QString registryPath = MakeClass(bench, Students, QStringLiteral("class.reg"));
    if (registryPath.isEmpty()) {
        std::fprintf(stderr, "cannot make the class\n");
        return 1;
    }
    std::optional<ClassReport> report;
    const auto readReport = [&] {
        report =
            ClassProgress::read(RegistrySnapshot::readFile(registryPath), QStringLiteral("LARGE"));
    };
    const double first = BestOf(1, readReport);
    const double best = BestOf(5, readReport);
    if (!report || report->students.size() != Students ||
        report->students.constFirst().journal.status != JournalStatus::Read ||
        report->students.constFirst().journal.counts.tasksDone != TasksDone) {
        std::fprintf(stderr, "the report did not read the class\n");
        return 1;
    }
    QList<StudentProgress> students = report->students;
    const double oneThread = BestOf(3, [&] {
        for (StudentProgress& student : students)
            student.journal = JournalReader::readSummary(student.journalPath);
    });
    QByteArray csv;
    const double csvTime = BestOf(3, [&] { csv = ClassExport::csv(*report); });
    QList<JournalOutcomes> outcomes;
    const double outcomesTime = BestOf(1, [&] { outcomes = ClassExport::readOutcomes(*report); });
    QByteArray xapi;
    const double xapiTime = BestOf(1, [&] { xapi = ClassExport::xapi(*report, outcomes); });
    JournalDetails details;
    const double detailsTime =
        BestOf(5, [&] { details = JournalReader::readDetails(students.constFirst().journalPath); });

    std::printf("Class progress, %d journals of 1,000 tasks (%d done each):\n", Students,
                TasksDone);
    std::printf("  report, first run:              %.1f ms\n", first);
    std::printf("  report, best of 5:              %.1f ms\n", best);
    std::printf("  the same on one thread:         %.1f ms\n", oneThread);
    std::printf("  CSV of the report:              %.2f ms (%lld bytes)\n", csvTime,
                static_cast<long long>(csv.size()));
    std::printf("  finished tasks of every journal: %.1f ms\n", outcomesTime);
    std::printf("  xAPI file of them, %d statements: %.1f ms (%lld bytes)\n", Students * TasksDone,
                xapiTime, static_cast<long long>(xapi.size()));
    std::printf("  one student's goals and skills: %.2f ms (%lld goals)\n", detailsTime,
                static_cast<long long>(details.goals.size()));
    BenchResult(QStringLiteral("class progress, 200 journals of 1,000 tasks (ms)"), first, -1, 500);
    CompareWithShell(bench);
    return 0;
}
