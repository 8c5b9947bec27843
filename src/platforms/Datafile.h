#pragma once

#include <QString>

class RecordSet;

// A file of the course that a task's platform works on; the student works on a copy of it.
class Datafile
{
public:
    bool Init(const RecordSet& row);

    QString Name;
    QString File;
    qint32 ID = 0;
    qint32 PlatformID = 0;
    qint16 InUse = 0;
    qint16 LocateBy = 0;
};
