// The progress roll-up must touch one chain of ancestors, not the whole course: TaskDone on the
// last task of the 1,000-task course against a 10-task course (target ratio at most 1.5). Also
// prints the to-do list and prerequisite list builds on the large course with everything marked.
#include "BenchSupport.h"
#include "common/FakeClock.h"
#include "common/Globals.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/Task.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

struct OpenCourse
{
    OpenCourse(const QString& courseDir, const QString& workDir)
    {
        globals.ProgramTitle = QStringLiteral("Korilo Workshop");
        globals.RegistryPath = workDir + QStringLiteral("/registry.reg");
        globals.ErrorLogPath = workDir + QStringLiteral("/KoErrors.txt");
        globals.CoursePath = courseDir;
        services = std::make_unique<Services>(globals, dialogs, clock);
        opened = course.Init(FreshJournal(courseDir, workDir + QStringLiteral("/student")), {});
    }
    Globals globals;
    SilentDialogs dialogs;
    FakeClock clock;
    std::unique_ptr<Services> services;
    Course course;
    bool opened = false;
};

QList<CourseObject*> AllOfType(Course& course, int type)
{
    QList<CourseObject*> found;
    for (CourseObject* goal : course.Children()) {
        if (type == ObjectType::Goal)
            found.append(goal);
        for (CourseObject* skill : goal->Children()) {
            if (type == ObjectType::Skill)
                found.append(skill);
            for (CourseObject* task : skill->Children()) {
                if (type == ObjectType::Task)
                    found.append(task);
            }
        }
    }
    return found;
}

double PerTaskDone(const QString& courseDir, const QString& workDir, int repetitions)
{
    OpenCourse open(courseDir, workDir);
    if (!open.opened)
        return -1;
    auto* last = static_cast<Task*>(AllOfType(open.course, ObjectType::Task).constLast());
    const double total = BestOf(3, [&] {
        for (int n = 0; n < repetitions; ++n)
            open.course.TaskDone(*last, false);
    });
    return total / repetitions;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QString large = CompiledCourse(QStringLiteral("large"), 50, 200, 1000, 10);
    const QString small = CompiledCourse(QStringLiteral("small"), 1, 2, 10, 10);
    if (large.isEmpty() || small.isEmpty())
        return 1;
    QTemporaryDir work;
    const int repetitions = 200;
    const double largeCall =
        PerTaskDone(large, work.filePath(QStringLiteral("large")), repetitions);
    const double smallCall =
        PerTaskDone(small, work.filePath(QStringLiteral("small")), repetitions);
    std::printf("TaskDone, 1,000-task course:    %.3f ms per call\n", largeCall);
    std::printf("TaskDone, 10-task course:       %.3f ms per call\n", smallCall);
    std::printf("ratio (target <= 1.5):          %.2f\n", largeCall / smallCall);
    BenchResult(QStringLiteral("TaskDone roll-up, 1,000 against 10 tasks (ms)"), largeCall,
                smallCall, 1.5);

    OpenCourse open(large, work.filePath(QStringLiteral("lists")));
    if (!open.opened)
        return 1;
    const QList<CourseObject*> tasks = AllOfType(open.course, ObjectType::Task);
    const double marking = BestOf(1, [&] {
        for (CourseObject* task : tasks)
            open.course.SetToDo(task, true);
    });
    QList<CourseObject*> list;
    const double toDo = BestOf(5, [&] { open.course.BuildToDoList(list); });
    const QList<CourseObject*> skills = AllOfType(open.course, ObjectType::Skill);
    QList<CourseObject*> preskills;
    const double prerequisites =
        BestOf(3, [&] { open.course.BuildPreskillsList(skills, preskills); });
    std::printf("SetToDo on every task (%lld):   %.1f ms\n", static_cast<long long>(tasks.size()),
                marking);
    std::printf("BuildToDoList, all marked:      %.3f ms (%lld items)\n", toDo,
                static_cast<long long>(list.size()));
    std::printf("BuildPreskillsList, all skills: %.1f ms (%lld found)\n", prerequisites,
                static_cast<long long>(preskills.size()));
    return 0;
}
