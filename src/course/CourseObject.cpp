#include "course/CourseObject.h"

#include "common/ErrorLog.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"

ObjectCollection<CourseObject>& CourseObject::Children()
{
    // A task has no children by nature; asking is no fault worth a report.
    if (!HasChildren())
        return pcChildren;
    return m_course->GetChildren(this);
}

CourseObject* CourseObject::Child(const QString& key)
{
    return m_course->GetChild(this, key, false);
}

void CourseObject::SetDone(bool done)
{
    m_done = done;
    if (done)
        appGlobals().PendingNotice = CompletionNotice{NoticeRequest(), Name};
}

void CourseObject::InitDone(bool done, const QString& doneDate)
{
    m_done = done;
    DoneDate = doneDate;
}

ObjectCollection<Workbook>* CourseObject::Workbooks()
{
    return m_hasWorkbooks ? &m_workbooks : nullptr;
}

bool CourseObject::ReadBranchRow(const RecordSet& row)
{
    ID = GetLongField(row, QStringLiteral("ID"));
    Name = GetStrField(row, QStringLiteral("Name"));
    m_done = GetBoolField(row, QStringLiteral("Done"));
    DoneDate = GetDateField(row, QStringLiteral("DoneDate"));
    m_hasWorkbooks = GetBoolField(row, QStringLiteral("Workbooks"));
    NumTasks = static_cast<qint16>(GetLongField(row, QStringLiteral("NumTasks")));
    NumChildren = static_cast<qint16>(GetLongField(row, QStringLiteral("NumChildren")));
    TasksDone = static_cast<qint16>(GetLongField(row, QStringLiteral("TasksDone")));
    Score = static_cast<qint16>(GetLongField(row, QStringLiteral("Score")));
    ContextID = GetLongField(row, QStringLiteral("ContextID"));
    return true;
}

bool CourseObject::InitBranch(CourseObject* parent, const RecordSet& row)
{
    Parent = parent;
    ReadBranchRow(row);
    Num = static_cast<qint16>(GetLongField(row, QStringLiteral("Number")));
    if (m_hasWorkbooks)
        m_workbooks = m_course->GetWorkbooks(this);
    return true;
}

bool IsCourseObject(const TreeItem* item)
{
    if (!item)
        return false;
    const int type = item->ObjType();
    return type >= ObjectType::Course && type <= ObjectType::Task;
}

bool SameObject(const CourseObject* a, const CourseObject* b)
{
    if (!IsCourseObject(a) || !IsCourseObject(b))
        return !IsCourseObject(a) && !IsCourseObject(b);
    return a->ID == b->ID && a->ObjType() == b->ObjType() && SameObject(a->Parent, b->Parent);
}

bool GetLineage(CourseObject* object, CourseObject* lineage[5], int& objType)
{
    if (!IsCourseObject(object))
        return false;
    objType = object->ObjType();
    for (int n = 0; n < 5; ++n)
        lineage[n] = nullptr;
    lineage[objType] = object;
    for (int n = objType - 1; n >= ObjectType::Course; --n)
        lineage[n] = lineage[n + 1] ? lineage[n + 1]->Parent : nullptr;
    for (int n = objType + 1; n <= ObjectType::Task; ++n)
        lineage[n] =
            lineage[n - 1]
                ? lineage[n - 1]->OwnerCourse()->GetChild(lineage[n - 1], QStringLiteral("1"), true)
                : nullptr;
    return true;
}
