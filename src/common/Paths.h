#pragma once

#include <QString>

class QFile;

// Path and file tests and directory creation. Paths use "/" and "/" alone is the root; a path
// that does not start with "/" is relative to the current directory.

QString JoinPath(const QString& dir, const QString& name);
bool DirExists(const QString& path);
// Whether the current user may create and replace files in the directory. Root passes the
// permission bits but not a read-only file system or an immutable directory.
bool DirWritable(const QString& path);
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
// Tells the student that the course holds a symbolic link at path, which is never followed: the
// course compiler refuses links, and so does the program.
void ReportCourseLink(const QString& path);

// Copies source over target so that target is always either the old file or the whole new one:
// the copy goes to a temporary file beside target, reaches the disk and is renamed over it. A
// symbolic link at target is replaced itself, never written through. On failure target is left
// as it was and error holds the run-time error number.
bool ReplaceFileSafely(const QString& source, const QString& target, int& error);
// Reads a whole file from outside the program, at most limit bytes. A pipe, device or folder is
// refused without waiting on it: it is opened without blocking and looked at before any read.
// With noFollow a symbolic link in the file's own place is refused too.
enum class OutsideFile { Read, NotRegular, Link, TooLarge, Failed };
OutsideFile ReadOutsideFile(const QString& path, qint64 limit, QByteArray& bytes, int& error,
                            bool noFollow = false);
// Opens a file from outside the program for reading only when it is a regular file; a pipe or
// device is never waited on. false when file is not open.
bool OpenOutsideFile(const QString& path, QFile& file);
// Whether anything has this name, a dangling symbolic link included.
bool PathEntryExists(const QString& path);
// Whether a symbolic link stands anywhere on the way from root down to root/relative, the last
// part included; root itself is not looked at.
bool PassesThroughLink(const QString& root, const QString& relative);
