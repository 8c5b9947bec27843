#pragma once

#include "common/LabCheck.h"

#include <QString>

// Where a lab's checks look: the student's task directory (the work), the course's answer
// directory of the task and the course's LabFiles directory (the programs of command checks).
struct LabCheckPlaces
{
    QString taskDir;
    QString answerDir;
    QString labFilesDir;
};

// Runs the checks of a lab against the files on disk. Reasons name the file and the place, as
// in: line 3 reads "mlik", the answer has "milk".
class LabCheckRunner
{
public:
    static LabCheckOutcome Run(const LabCheck& check, const LabCheckPlaces& places);

    // The longest part of a line a reason quotes.
    static constexpr int QuoteLength = 60;
};
