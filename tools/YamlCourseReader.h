#pragma once

#include "CourseModel.h"

class Diagnostics;

// Reads a course source (YAML) into the rows of a course database. IDs stay 0 where the author
// gave none and references stay as written; CourseNumbering completes both. Every problem of the
// source is reported with its file, line and column.
class YamlCourseReader
{
public:
    // False when the source has errors; the model then holds what could be read.
    static bool Read(const QString& path, CourseModel& model, Diagnostics& diagnostics);
};
