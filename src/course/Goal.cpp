#include "course/Goal.h"

bool Goal::Init(CourseObject* parent, const RecordSet& row)
{
    return InitBranch(parent, row);
}
