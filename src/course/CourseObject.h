#pragma once

#include "course/ObjectCollection.h"
#include "course/TreeItem.h"
#include "course/Workbook.h"

#include <QString>

class Course;
class RecordSet;

// What the course, its goals, skills and tasks have in common: identity, place in the tree,
// progress and to-do mark. Loaded children are kept in Num order; the Course owns every object.
class CourseObject : public TreeItem
{
public:
    explicit CourseObject(Course* course) : m_course(course) {}

    virtual int ChildType() const = 0;
    bool HasParent() const { return ObjType() != ObjectType::Course; }
    bool HasChildren() const { return ObjType() != ObjectType::Task; }
    ObjectCollection<CourseObject>& Children();
    CourseObject* Child(const QString& key);

    bool Done() const { return m_done; }
    // Marking an object done records the completion notice the tutor announces next.
    virtual void SetDone(bool done);
    virtual void InitDone(bool done, const QString& doneDate);
    bool HasWorkbooks() const { return m_hasWorkbooks; }
    // The object's workbooks; none (nullptr) when it has none, except for the course, which
    // answers an empty collection.
    virtual ObjectCollection<Workbook>* Workbooks();

    Course* OwnerCourse() const { return m_course; }

    CourseObject* Parent = nullptr;
    qint32 ID = 0;
    QString Name;
    QString DoneDate;
    qint16 ToDo = 0;
    qint16 Num = 0;
    qint16 Score = 0;
    qint16 NumTasks = 0;
    qint16 NumChildren = 0;
    qint16 TasksDone = 0;
    qint32 ContextID = 0;
    ObjectCollection<CourseObject> pcChildren;
    bool pbChildrenLoaded = false;

protected:
    // Reads the columns a course, goal and skill row share.
    bool ReadBranchRow(const RecordSet& row);
    // Goal and skill: the shared row, their position among siblings and their workbooks.
    bool InitBranch(CourseObject* parent, const RecordSet& row);
    virtual int NoticeRequest() const = 0;

    Course* m_course;
    bool m_done = false;
    bool m_hasWorkbooks = false;
    ObjectCollection<Workbook> m_workbooks;
};

bool IsCourseObject(const TreeItem* item);
bool SameObject(const CourseObject* a, const CourseObject* b);
// Fills lineage[1..4] with the object and its ancestors, and the first descendants below it.
bool GetLineage(CourseObject* object, CourseObject* lineage[5], int& objType);
