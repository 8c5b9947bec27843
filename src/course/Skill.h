#pragma once

#include "course/CourseObject.h"

// A skill of a goal: a group of tasks.
class Skill : public CourseObject
{
public:
    using CourseObject::CourseObject;
    int ObjType() const override { return ObjectType::Skill; }
    int ChildType() const override { return ObjectType::Task; }
    bool Init(CourseObject* parent, const RecordSet& row);

protected:
    int NoticeRequest() const override { return 2004; }
};
