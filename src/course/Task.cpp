#include "course/Task.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Datafile.h"
#include "course/Platform.h"

Task::Task(Course* course) : CourseObject(course)
{
    NumTasks = 1;
}

bool Task::Init(CourseObject* parent, const RecordSet& row)
{
    Parent = parent;
    ID = GetLongField(row, QStringLiteral("ID"));
    Name = GetStrField(row, QStringLiteral("Name"));
    m_done = GetBoolField(row, QStringLiteral("Done"));
    TasksDone = m_done ? 1 : 0;
    DoneDate = GetDateField(row, QStringLiteral("DoneDate"));
    TaskFile = GetStrField(row, QStringLiteral("TaskFile"));
    Skipped = GetBoolField(row, QStringLiteral("TaskSkipped")) ? -1 : 0;
    Score = static_cast<qint16>(GetLongField(row, QStringLiteral("Score")));
    Num = static_cast<qint16>(GetLongField(row, QStringLiteral("Number")));
    NumQuestions = static_cast<qint16>(GetLongField(row, QStringLiteral("Questions")));
    NumChildren = 0;
    if (!LoadTaskPlatforms(Platforms, Datafiles, QStringLiteral("ForLab")))
        return false;
    return LoadTaskPlatforms(AnswerPlatforms, AnswerDatafiles, QStringLiteral("ForAnswer"));
}

void Task::SetDone(bool done)
{
    TasksDone = done ? 1 : 0;
    CourseObject::SetDone(done);
}

void Task::InitDone(bool done, const QString& doneDate)
{
    TasksDone = done ? 1 : 0;
    CourseObject::InitDone(done, doneDate);
}

QString Task::File() const
{
    return TaskFile.isEmpty() ? QString() : JoinCoursePath(appGlobals().LabsPath, TaskFile);
}

namespace {

// Adds the course's objects that the task uses in one way (lab or answer) to its collection.
template <typename T>
bool CollectUse(Course& course, const QString& table, const QString& useColumn, qint32 taskID,
                const ObjectCollection<T>& all, ObjectCollection<T>& into,
                const QString& unknownText)
{
    QList<Course::TaskUse> uses;
    if (!course.TaskUses(table, taskID, uses))
        return false;
    const bool forLab = useColumn == QLatin1String("ForLab");
    for (const Course::TaskUse& use : uses) {
        if (!(forLab ? use.forLab : use.forAnswer))
            continue;
        if (T* item = all.Item(KeyOf(use.id)))
            into.Add(KeyOf(use.id), item);
        else
            DebugMessage(unknownText + QString::number(use.id));
    }
    return true;
}

} // namespace

bool Task::LoadTaskPlatforms(ObjectCollection<Platform>& platforms,
                             ObjectCollection<Datafile>& datafiles, const QString& column)
{
    if (!CollectUse(*m_course, QStringLiteral("TaskPlatform"), column, ID, m_course->Platforms,
                    platforms, QStringLiteral("Unknown platform ID ")))
        return false;
    return CollectUse(*m_course, QStringLiteral("TaskDatafile"), column, ID, m_course->Datafiles,
                      datafiles, QStringLiteral("Unknown datafile ID "));
}

bool Task::ShowLab(bool again)
{
    const QString dir = m_course->StudentTaskPath(ID);
    if (dir.isEmpty() || !MakePath(dir))
        return false;
    for (Datafile* datafile : Datafiles)
        datafile->KeepCopy = again;
    const bool started = InitPlatforms(Platforms, Datafiles, dir, true);
    for (Datafile* datafile : Datafiles)
        datafile->KeepCopy = false;
    return started;
}

bool Task::ShowAnswer()
{
    if (AnswerPlatforms.IsEmpty()) {
        ShowMessage(QStringLiteral("Answers are not available for this task."));
        return true;
    }
    const QString dir = m_course->AnswerPath(ID);
    if (DirExists(dir))
        return InitPlatforms(AnswerPlatforms, AnswerDatafiles, dir, false);
    ShowMessage(QStringLiteral("There are no answers available for this task."));
    return true;
}

bool Task::InitPlatforms(const ObjectCollection<Platform>& platforms,
                         const ObjectCollection<Datafile>& datafiles, const QString& path,
                         bool task)
{
    m_course->ResetPlatforms();
    for (Platform* platform : platforms) {
        if (!platform->Launch(datafiles, ID, path, task))
            return false;
    }
    return true;
}
