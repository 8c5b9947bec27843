#pragma once

#include "JournalSummary.h"

#include <QString>

// Rollbook's own reader of students' journals. It opens each journal read-only and reads only
// the figures the student program has already rolled up into the course, goal, skill and task
// rows, never the answers themselves.
namespace JournalReader {

// The journal of a student directory as the student program names it.
QString journalPath(const QString& studentDirectory);

// The course-wide figures: tasks done of all, both tests' counts, score, last task done.
JournalSummary readSummary(const QString& journalPath);
// Every goal with its skills, in course order, each with its own figures.
JournalDetails readDetails(const QString& journalPath);
// The tasks marked done, in course order.
JournalOutcomes readOutcomes(const QString& journalPath);

} // namespace JournalReader
