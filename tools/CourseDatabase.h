#pragma once

#include "CourseModel.h"

class Diagnostics;

// Moves a course model into and out of a course database file (the schema of Course.mdb).
class CourseDatabase
{
public:
    // Writes the schema and every row into the existing, empty file at path, in one
    // transaction; false with the reason in error.
    static bool Write(const CourseModel& model, const QString& path, QString& error);
    // Reads every content table of a course database; false, with a message that says what is
    // wrong with the file, when it is not a readable course database.
    static bool Read(const QString& path, CourseModel& model, Diagnostics& diagnostics);
};
