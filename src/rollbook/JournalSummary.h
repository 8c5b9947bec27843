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

// The finished tasks of one journal, in course order, or why they could not be read.
struct JournalOutcomes
{
    JournalStatus status = JournalStatus::Missing;
    QString problem;
    QList<TaskOutcome> tasks;
};
