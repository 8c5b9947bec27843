#pragma once

#include "course/TreeItem.h"

#include <QString>

class CourseObject;

// A document that hangs on the course, a goal or a skill, opened for the student to read.
class Workbook : public TreeItem
{
public:
    int ObjType() const override { return ObjectType::Workbook; }
    bool HasChildren() const { return false; }
    bool Init(CourseObject* parent, qint32 id, const QString& name, const QString& file);
    // The document below the lab root, or "" when it names none.
    QString File() const;

    CourseObject* Parent = nullptr;
    qint32 ID = 0;
    QString Name;

private:
    QString m_file;
};
