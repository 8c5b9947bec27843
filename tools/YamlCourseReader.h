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
    // Reads only a regular file of at most SourceText::SizeLimit bytes.
    static bool Read(const QString& path, CourseModel& model, Diagnostics& diagnostics);
    // The same for a source already in memory; path only names it in the model.
    static bool ReadText(const QByteArray& text, const QString& path, CourseModel& model,
                         Diagnostics& diagnostics);
};
