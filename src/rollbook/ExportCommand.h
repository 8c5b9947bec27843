#pragma once

#include <QString>
#include <QStringList>

// The export without a window, for scripts:
//   rollbook --export-csv COURSEID FILE     the class progress table as CSV
//   rollbook --export-xapi [--home-page URL] COURSEID FILE
//                                           the finished tasks as xAPI statements
// FILE "-" is the standard output. Errors go to the standard error with a non-zero exit status:
// 1 when the course is unknown or the file cannot be written, or when a student's journal is
// missing or unreadable (each such student is named; the file holds the others), 2 for a wrong
// command line.
class ExportCommand
{
public:
    // Whether the command line asks for an export rather than the window.
    static bool requested(int argc, char* argv[]);
    // arguments without the program name; returns the exit status.
    static int run(const QStringList& arguments, const QString& registryFilePath);
};
