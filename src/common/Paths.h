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
