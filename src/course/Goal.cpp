#include "course/Goal.h"

#include "course/Course.h"
#include "course/DatabaseAccess.h"

bool Goal::Init(CourseObject* parent, const RecordSet& row)
{
    Parent = parent;
    ReadBranchRow(row);
    Num = static_cast<qint16>(GetLongField(row, QStringLiteral("Number")));
    if (m_hasWorkbooks)
        m_workbooks = m_course->GetWorkbooks(this);
    return true;
}
