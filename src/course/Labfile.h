#pragma once

#include "course/TreeItem.h"

#include <QString>

class Datafile;
class Task;

// One datafile of one task as the student's copy of it: what the course map shows below a task
// and what a reset restores. The course owns every labfile.
class Labfile : public TreeItem
{
public:
    int ObjType() const override { return ObjectType::Labfile; }
    bool HasParent() const { return false; }
    bool HasChildren() const { return false; }
    // The datafile's file name.
    QString Name() const;
    bool Init(qint32 id, class Datafile* datafile, class Task* task);

    qint32 ID = 0;
    qint16 ToDo = 0; // restore this file at the next reset
    class Task* Task = nullptr;
    class Datafile* Datafile = nullptr;
};
