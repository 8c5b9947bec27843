#include "syllabus/PreskillsReview.h"

#include "common/ErrorLog.h"
#include "course/Course.h"
#include "course/TreeItem.h"

PreskillsReview::PreskillsReview(Course& course, QList<CourseObject*>& list)
    : m_course(course), m_list(list), m_prerequisites(list)
{
}

PreskillsReview::~PreskillsReview()
{
    Restore();
}

bool PreskillsReview::Open()
{
    if (!m_course.BuildToDoList(m_marked))
        return false;
    m_restore = true;
    for (CourseObject* object : m_prerequisites) {
        if (object && object->ObjType() == ObjectType::Skill && !object->Done())
            PreMark(*object);
    }
    return true;
}

void PreskillsReview::PreMark(CourseObject& skill)
{
    // A skill not begun is offered whole; of a skill under way only the tasks still to do.
    if (skill.TasksDone == 0) {
        m_course.SetToDo(&skill, true);
        return;
    }
    for (CourseObject* task : skill.Children()) {
        if (!task->Done())
            m_course.SetToDo(task, true);
    }
}

bool PreskillsReview::Accept()
{
    QList<CourseObject*> marked;
    if (!m_course.BuildToDoList(marked)) {
        ShowMessage(QStringLiteral("Error building ToDo list."));
        return false;
    }
    m_list = marked;
    return true;
}

void PreskillsReview::Restore()
{
    if (!m_restore)
        return;
    m_restore = false;
    m_course.InitToDo(m_marked);
}
