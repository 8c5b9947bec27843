#pragma once

#include "CourseModel.h"

class Diagnostics;

// Writes a course model as a course source that builds into the same database: every ID is
// written out, children in their Number order. Rows that have no place in the tree (an unknown
// parent) cannot be written; they are reported and the result is false.
class YamlCourseWriter
{
public:
    static bool Write(const CourseModel& model, QString& yaml, Diagnostics& diagnostics);
};
