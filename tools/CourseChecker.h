#pragma once

#include "CourseModel.h"

class Diagnostics;

// Everything a course must satisfy before students can take it: the tree's invariants, ID limits,
// references, prerequisites without cycles, sane questions, text sizes, course-relative paths
// that stay inside the course, and every file the course names present below courseDir
// (LabFiles/ and Answers/). Each error names the row and says what to change.
class CourseChecker
{
public:
    static void Check(const CourseModel& model, const QString& courseDir, Diagnostics& diagnostics);
};
