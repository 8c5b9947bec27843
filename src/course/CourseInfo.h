#pragma once

#include <QString>

// Reads the course ID and name stored in a course directory's Course.mdb without opening the
// course for work. Works on a private temporary copy when the file cannot be opened where it
// lies (read-only media). Gives true when a non-empty course ID was read.
bool ReadCourseInfo(const QString& dir, QString& courseID, QString& name);
