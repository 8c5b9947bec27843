#pragma once

#include "course/CourseObject.h"

// A goal of the course: a group of skills.
class Goal : public CourseObject
{
public:
    using CourseObject::CourseObject;
    int ObjType() const override { return ObjectType::Goal; }
    int ChildType() const override { return ObjectType::Skill; }
    bool Init(CourseObject* parent, const RecordSet& row);

protected:
    int NoticeRequest() const override { return 2005; }
};
