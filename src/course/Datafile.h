#pragma once

#include <QString>

class Course;
class RecordSet;

// A file of the course that a task's platform works on; the student works on a copy of it in
// the student's directory of the task.
class Datafile
{
public:
    bool Init(const RecordSet& row);
    // The student's copy for the task; "" when no course is open or the task is unknown.
    QString Labfile(qint32 taskID) const;
    // Makes sure the student's copy for the task is there; false when it could not be made. A
    // registered student keeps an existing copy, the guest always gets a fresh one.
    bool GetFile(qint32 taskID);
    // Replaces the student's copy with the course's file.
    bool RestoreFile(qint32 taskID);

    QString Name;
    QString File;
    qint32 ID = 0;
    qint32 PlatformID = 0;
    qint16 InUse = 0;
    qint16 LocateBy = 0;
    // The course that loaded the data file, whose student's task directories hold the copies;
    // null for one made by hand.
    Course* Owner = nullptr;
    // Set while a lab opens again on the student's work: the guest's copy is kept as well.
    bool KeepCopy = false;

private:
    bool CopyDatafile(qint32 taskID, bool force);
};
