#include "platforms/Labfile.h"

#include "course/Task.h"
#include "platforms/Datafile.h"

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
