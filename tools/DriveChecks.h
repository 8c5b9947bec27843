#pragma once

#include "common/LabCheck.h"

#include <QList>
#include <QString>

class Course;
class Task;

// A course author's self-test of a task's lab checks, run by check --drive after the lab: the
// lab files as the course hands them out must fail at least one check (else the checks catch
// nothing), and the course's answer files put in their place must pass every one.
class DriveChecks
{
public:
    // The task's checks; false when they cannot be read.
    static bool Load(Course& course, const Task& task, QList<LabCheck>& checks);
    // "" when the checks are sound; else what is wrong, for the task's line of the report.
    // labPath holds the untouched lab files on the way in and the answer files afterwards.
    static QString Run(Course& course, Task& task, const QList<LabCheck>& checks,
                       const QString& labPath, QString& passedText);
};
