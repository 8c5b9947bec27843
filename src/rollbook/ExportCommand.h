#pragma once

#include <QString>
#include <QStringList>

// The commands without a window, for scripts:
//   rollbook --export-csv COURSEID FILE     the class progress table as CSV
//   rollbook --export-xapi [--home-page URL] COURSEID FILE
//                                           the finished tasks as xAPI statements
//   rollbook --export-items COURSEID FILE   the item analysis as CSV
//   rollbook --export-pdf COURSEID FILE     the printable class report as PDF
//   rollbook --import-roster COURSEID FILE  creates the students of a CSV roster
//   rollbook --give-syllabus [--current] COURSEID FILE [STUDENT...]
//                                           imports a .syl file into students' journals
// The roster import and the syllabus print a line per student on the standard output and exit
// with 1 when any student was refused (or, for the syllabus, signed in).
// FILE "-" is the standard output. Errors go to the standard error with a non-zero exit status:
// 1 when the course is unknown or the file cannot be written, or when a student's journal is
// missing or unreadable (each such student is named; the file holds the others), 2 for a wrong
// command line.
class ExportCommand
{
public:
    // Whether the command line asks for an export rather than the window.
    static bool requested(int argc, char* argv[]);
    // Whether the command draws (the PDF report) and so needs a GUI application.
    static bool needsGui(int argc, char* argv[]);
    // arguments without the program name; returns the exit status.
    static int run(const QStringList& arguments, const QString& registryFilePath);

private:
    static int runReport(const QStringList& arguments, const QString& registryFilePath);
    static int runRosterImport(const QStringList& arguments, const QString& registryFilePath);
    static int runGiveSyllabus(const QStringList& arguments, const QString& registryFilePath);
};
