#include "course/Skill.h"

bool Skill::Init(CourseObject* parent, const RecordSet& row)
{
    return InitBranch(parent, row);
}
