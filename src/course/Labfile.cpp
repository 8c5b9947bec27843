#include "course/Labfile.h"

#include "course/Datafile.h"
#include "course/Task.h"

QString Labfile::Name() const
{
    return Datafile ? Datafile->File : QString();
}

bool Labfile::Init(qint32 id, class Datafile* datafile, class Task* task)
{
    ID = id;
    Datafile = datafile;
    Task = task;
    ToDo = task ? task->ToDo : 0;
    return true;
}
