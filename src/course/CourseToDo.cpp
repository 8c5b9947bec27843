#include "common/ErrorLog.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"

#include <QSet>

void Course::RecomputeAncestors(CourseObject* object)
{
    for (CourseObject* ancestor = object->Parent; ancestor; ancestor = ancestor->Parent) {
        int marked = 0;
        bool partly = false;
        for (CourseObject* child : ancestor->pcChildren) {
            if (child->ToDo == 2) {
                partly = true;
                break;
            }
            if (child->ToDo == 1)
                ++marked;
        }
        if (marked == ancestor->NumChildren)
            ancestor->ToDo = 1;
        else if (marked != 0 || partly)
            ancestor->ToDo = 2;
        else
            ancestor->ToDo = 0;
    }
}

void Course::SetToDo(CourseObject* object, bool toDo)
{
    if (!object)
        return;
    object->ToDo = toDo ? 1 : 0;
    RecomputeAncestors(object);
    if (!object->HasChildren())
        return;
    // A copy: marking never loads children, but keeps the walk safe all the same.
    const QList<CourseObject*> children(object->pcChildren.begin(), object->pcChildren.end());
    for (CourseObject* child : children)
        SetToDo(child, toDo);
}

void Course::InitToDo(const QList<CourseObject*>& list)
{
    SetToDo(this, false);
    for (CourseObject* item : list) {
        if (item && item->ToDo != 1)
            SetToDo(item, true);
    }
}

bool Course::AddToDoItems(CourseObject* item, QList<CourseObject*>& list)
{
    if (item->ToDo == 1) {
        list.append(item);
    } else if (item->ToDo == 2) {
        if (!item->HasChildren() || item->pcChildren.IsEmpty()) {
            DebugMessage(QStringLiteral("Marked TODO_SOME but has no children."));
            return true;
        }
        for (CourseObject* child : item->pcChildren) {
            if (!AddToDoItems(child, list))
                return false;
        }
    }
    return true;
}

bool Course::BuildToDoList(QList<CourseObject*>& list)
{
    QList<CourseObject*> built;
    if (!AddToDoItems(this, built))
        return false;
    list = built;
    return true;
}

// One prerequisite walk: the skills on the way down, where an edge back means a cycle; the
// skills already walked without a report, where walking again adds nothing; and the skills
// added, each once.
struct Course::PreskillWalk
{
    QSet<qint32> path;
    QSet<qint32> settled;
    QSet<qint32> added;
    int reports = 0;
};

bool Course::PreskillsOf(qint32 skillId, const QList<qint32>*& preskills)
{
    static const QList<qint32> none;
    if (!m_preskillIdsRead) {
        std::unique_ptr<RecordSet> rows;
        if (!OpenRecords(*DB,
                         Sql(QStringLiteral("SELECT SkillID, PreSkillID FROM PreSkills "
                                            "ORDER BY ID")),
                         rows))
            return false;
        for (; !rows->IsEOF(); rows->MoveNext()) {
            m_preskillIds[GetLongField(*rows, QStringLiteral("SkillID"))].append(
                GetLongField(*rows, QStringLiteral("PreSkillID")));
        }
        m_preskillIdsRead = true;
    }
    const auto found = m_preskillIds.constFind(skillId);
    preskills = found == m_preskillIds.constEnd() ? &none : &*found;
    return true;
}

bool Course::AddPreskills(CourseObject* skill, QList<CourseObject*>& list, PreskillWalk& walk)
{
    const QList<qint32>* required = nullptr;
    if (!PreskillsOf(skill->ID, required))
        return false;
    const int reportsBefore = walk.reports;
    walk.path.insert(skill->ID);
    for (const qint32 id : *required) {
        // A cycle would recurse forever and a missing skill has nothing to add: both are
        // reported and that one edge is left out.
        if (walk.path.contains(id)) {
            DebugMessage(QStringLiteral("Prerequisite cycle at skill id ") + KeyOf(id));
            ++walk.reports;
            continue;
        }
        CourseObject* pre = GetObject(ObjectType::Skill, id);
        if (!pre) {
            DebugMessage(QStringLiteral("Prerequisite skill not found: ") +
                         ObjToStr(ObjectType::Skill, id));
            ++walk.reports;
            continue;
        }
        // A walk that reported something is repeated, so every path reports as it always has.
        if (!walk.settled.contains(id) && !AddPreskills(pre, list, walk)) {
            walk.path.remove(skill->ID);
            return false;
        }
        if (pre->ToDo != 1 && !walk.added.contains(id)) {
            SetToDo(pre, true);
            list.append(pre);
            walk.added.insert(id);
        }
    }
    walk.path.remove(skill->ID);
    if (walk.reports == reportsBefore)
        walk.settled.insert(skill->ID);
    return true;
}

bool Course::BuildPreskillsList(const QList<CourseObject*>& toDo, QList<CourseObject*>& preskills)
{
    QList<CourseObject*> saved;
    if (!BuildToDoList(saved))
        return false;
    InitToDo(toDo);
    QList<CourseObject*> result;
    PreskillWalk walk;
    for (CourseObject* item : toDo) {
        const int type = item ? item->ObjType() : 0;
        if (type == ObjectType::Course)
            break;
        bool ok = true;
        if (type == ObjectType::Goal) {
            const QList<CourseObject*> skills(item->Children().begin(), item->Children().end());
            for (CourseObject* skill : skills) {
                if (!(ok = AddPreskills(skill, result, walk)))
                    break;
            }
        } else if (type == ObjectType::Skill) {
            ok = AddPreskills(item, result, walk);
        } else if (type == ObjectType::Task) {
            ok = AddPreskills(item->Parent, result, walk);
        } else {
            DebugMessage(QStringLiteral("Not a course object type: ") + QString::number(type));
        }
        if (!ok)
            return false;
    }
    InitToDo(saved);
    preskills = result;
    return true;
}

void Course::ReleaseTree(CourseObject* object)
{
    if (object->HasChildren() && object->pbChildrenLoaded) {
        for (CourseObject* child : object->pcChildren)
            ReleaseTree(child);
    }
    object->pcChildren.Clear();
    if (object->HasParent())
        object->Parent = nullptr;
}

void Course::FreeCourse()
{
    ReleaseTree(this);
    for (Workbook* workbook : AllWorkbooks)
        workbook->Parent = nullptr;
    FreeLabfiles();
    for (TableSlot& slot : m_slots) {
        slot.cache.Clear();
        slot.records.reset();
    }
    m_answers.reset();
    m_preAnswers.reset();
    m_preskillIds.clear();
    m_preskillIdsRead = false;
    DB.reset();
    m_databaseOpen = false;
}
