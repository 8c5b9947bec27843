#pragma once

#include "ProgressCounts.h"

#include <QList>
#include <QString>

// Whether a student's journal could be read; a report goes on past the ones that cannot.
enum class JournalStatus { Read, Missing, Unreadable };

// The course-wide figures of one journal, or why there are none.
struct JournalSummary
{
    JournalStatus status = JournalStatus::Missing;
    QString problem; // what went wrong, for the user; empty when read
    ProgressCounts counts;
};

// A goal or skill of a journal with its figures; a goal holds its skills, in course order.
struct ProgressBranch
{
    int number = 0;
    QString name;
    ProgressCounts counts;
    QList<ProgressBranch> children;
};

// The goals and skills of one journal, or why they could not be read.
struct JournalDetails
{
    JournalStatus status = JournalStatus::Missing;
    QString problem;
    QList<ProgressBranch> goals;
};

// A task the student has finished: done normally, or marked done by skipping it.
struct TaskOutcome
{
    qint32 id = 0;
    QString name;
    bool skipped = false;
    int score = 0;
    QDateTime doneDate;
};

// One run of one check of a task's lab: what the tutor recorded when the student marked the lab
// done.
struct CheckRun
{
    qint32 taskId = 0;
    QString taskName;
    qint32 checkId = 0;
    int runNumber = 0;
    bool passed = false;
    QString reason;
    QDateTime runDate;
};

// The finished tasks of one journal, in course order, and every run of its lab checks, oldest
// first; or why they could not be read.
struct JournalOutcomes
{
    JournalStatus status = JournalStatus::Missing;
    QString problem;
    QList<TaskOutcome> tasks;
    QList<CheckRun> checkRuns;
};
