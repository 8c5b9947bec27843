#include "course/Task.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "platforms/Datafile.h"
#include "platforms/Platform.h"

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

// Adds the course's objects named by one column of the rows to a task's collection.
template <typename T>
bool CollectUse(Database& database, const QString& table, const QString& idColumn,
                const QString& useColumn, qint32 taskID, const ObjectCollection<T>& all,
                ObjectCollection<T>& into, const QString& unknownText)
{
    std::unique_ptr<RecordSet> rows;
    // The use column is one of two fixed names, never outside text.
    if (!OpenRecords(database,
                     Sql(QStringLiteral("SELECT * FROM ") + table +
                             QStringLiteral(" WHERE TaskID = ? AND ") + useColumn +
                             QStringLiteral(" <> 0"),
                         {taskID}),
                     rows))
        return false;
    while (!rows->IsEOF()) {
        const qint32 id = GetLongField(*rows, idColumn);
        if (T* item = all.Item(KeyOf(id)))
            into.Add(KeyOf(id), item);
        else
            DebugMessage(unknownText + QString::number(id));
        if (const int error = rows->MoveNext(); error != 0) {
            DebugError(error, table);
            return false;
        }
    }
    return true;
}

} // namespace

bool Task::LoadTaskPlatforms(ObjectCollection<Platform>& platforms,
                             ObjectCollection<Datafile>& datafiles, const QString& column)
{
    Database& database = *m_course->DB;
    if (!CollectUse(database, QStringLiteral("TaskPlatform"), QStringLiteral("PlatformID"), column,
                    ID, m_course->Platforms, platforms, QStringLiteral("Unknown platform ID ")))
        return false;
    return CollectUse(database, QStringLiteral("TaskDatafile"), QStringLiteral("DatafileID"),
                      column, ID, m_course->Datafiles, datafiles,
                      QStringLiteral("Unknown datafile ID "));
}
