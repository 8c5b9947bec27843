#pragma once

#include <QDateTime>

// The rolled-up figures of one item of a student's journal (the course, a goal or a skill): how
// many of its tasks are done and how many skipped (the student program counts both as done; here
// they are apart), the pretest and post-test counts, the score, and when the last of its tasks
// was finished (invalid when none is).
struct ProgressCounts
{
    int tasks = 0;
    int tasksDone = 0;    // done by working them, skipped ones not counted
    int tasksSkipped = 0; // marked done by skipping them
    int preAnswered = 0;
    int preCorrect = 0;
    int preSure = 0;
    int answered = 0;
    int correct = 0;
    int sure = 0;
    int score = 0;
    QDateTime lastTaskDone;
    // Labs whose checks ran, and of those the labs whose latest run passed every check.
    int labsChecked = 0;
    int labsPassed = 0;

    bool operator==(const ProgressCounts&) const = default;
};
