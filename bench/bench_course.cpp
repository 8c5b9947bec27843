// Opening the large benchmark course and loading its whole tree through Course, against the
// sqlite3 shell reading the same rows. Prints both times and their ratio (target: at most 1.5),
// then the prerequisite list of every skill of the course at once.
#include "BenchSupport.h"
#include "common/FakeClock.h"
#include "common/Globals.h"
#include "common/Services.h"
#include "course/Course.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

int LoadTree(Course& course)
{
    int objects = 0;
    for (CourseObject* goal : course.Children()) {
        for (CourseObject* skill : goal->Children())
            objects += 1 + skill->Children().Count();
        ++objects;
    }
    return objects;
}

void ReadWithShell(const QString& journal)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
                {QStringLiteral("-batch"), journal,
                 QStringLiteral("SELECT * FROM Course; SELECT * FROM Goal; SELECT * FROM Skill; "
                                "SELECT * FROM Task; SELECT * FROM Workbook; SELECT * FROM "
                                "TaskPlatform; SELECT * FROM TaskDatafile; SELECT * FROM "
                                "Platform; SELECT * FROM Datafile; SELECT * FROM Cleanup; "
                                "SELECT * FROM Student;")});
    shell.waitForFinished(60000);
    shell.readAllStandardOutput();
}

QList<CourseObject*> AllSkills(Course& course)
{
    QList<CourseObject*> skills;
    for (CourseObject* goal : course.Children()) {
        for (CourseObject* skill : goal->Children())
            skills.append(skill);
    }
    return skills;
}

// The first run reads the prerequisite table; the later ones show the walk alone.
void TimePreskills(Course& course)
{
    const QList<CourseObject*> skills = AllSkills(course);
    QList<CourseObject*> preskills;
    double first = -1;
    const double best = BestOf(5, [&] {
        QElapsedTimer timer;
        timer.start();
        course.BuildPreskillsList(skills, preskills);
        if (first < 0)
            first = timer.nsecsElapsed() / 1e6;
    });
    const double perSkill = skills.isEmpty() ? 0 : best / skills.size();
    std::printf("preskills of all %lld skills, first run: %.2f ms\n",
                static_cast<long long>(skills.size()), first);
    std::printf("preskills of all %lld skills, best of 5: %.2f ms (%.4f ms per skill)\n",
                static_cast<long long>(skills.size()), best, perSkill);
    BenchResult(QStringLiteral("prerequisites of all skills, first run (ms)"), first, -1, 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    LargeCourseBench bench;
    if (!bench.ready)
        return 1;
    const QString& studentDir = bench.studentDir;

    // The runs alternate, so that a machine that gets busier or quieter meanwhile weighs on both
    // figures alike.
    int objects = 0;
    double ours = 1e9;
    double shell = 1e9;
    for (int run = 0; run < 5; ++run) {
        {
            std::unique_ptr<Course> course;
            QElapsedTimer timer;
            timer.start();
            course = std::make_unique<Course>();
            if (course->Init(studentDir, QString()))
                objects = LoadTree(*course);
            ours = std::min(ours, timer.nsecsElapsed() / 1e6);
        } // tearing a course down is not part of opening it
        shell = std::min(
            shell, BestOf(1, [&] { ReadWithShell(studentDir + QStringLiteral("/Journal.mdb")); }));
    }
    std::printf("course objects loaded:          %d\n", objects);
    std::printf("Course open + whole tree:       %.1f ms\n", ours);
    std::printf("sqlite3 shell, same rows:       %.1f ms\n", shell);
    std::printf("ratio (target <= 1.5):          %.2f\n", ours / shell);
    BenchResult(QStringLiteral("course open + whole tree against sqlite3 (ms)"), ours, shell, 1.5);
    {
        Course course;
        if (course.Init(studentDir, QString()))
            TimePreskills(course);
    }
    return bench.dialogs.prompts == 0 ? 0 : 1;
}
