#pragma once

#include "JournalSummary.h"

#include <QList>
#include <QString>

// One registered student of a course and what their journal says.
struct StudentProgress
{
    QString studentId;
    QString name;
    QString journalPath; // empty when no student directory is registered
    JournalSummary journal;
};

// The class progress of one course: every registered student, in the registry's order.
struct ClassReport
{
    QString courseId;
    QString courseName;
    QList<StudentProgress> students;
};

// How a report names a journal's state, in the window and in the exported table.
QString journalStatusText(JournalStatus status);
