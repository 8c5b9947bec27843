#pragma once

#include <QString>

// Path and file tests and directory creation. Paths use "/" and "/" alone is the root; a path
// that does not start with "/" is relative to the current directory.

QString JoinPath(const QString& dir, const QString& name);
bool DirExists(const QString& path);
bool FileExists(const QString& path);
bool SplitPath(const QString& full, QString& dir, QString& name, QString& ext);
bool SplitDrive(const QString& path, QString& drive, QString& rest);
bool MakePath(const QString& path);

// Whether a file name from course data stays inside the directory it is relative to: neither
// absolute nor climbing out with "..".
bool IsInsideRelativePath(const QString& relative);
// root joined with a file name from course data; "" with a message when the name would lead
// outside root.
QString JoinCoursePath(const QString& root, const QString& relative);
