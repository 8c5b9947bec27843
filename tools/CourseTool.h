#pragma once

#include <QStringList>
#include <QTextStream>

// The korilo-course command line: build, check (and drive the labs), dump and generate. Run
// gives the exit status: 0 success, 1 errors in the course or a failed lab, 2 a wrong command
// line.
class CourseTool
{
public:
    static int Run(const QStringList& arguments, QTextStream& out, QTextStream& err);

    static int Build(const QString& source, const QString& outputDir, QTextStream& out,
                     QTextStream& err);
    static int Check(const QString& courseDir, QTextStream& out, QTextStream& err);
    // Checks, then drives every lab on the X display (DISPLAY), or runs the whole command again
    // under xvfb-run when there is none; arguments are the command line for that run.
    static int Drive(const QString& courseDir, qint64 windowWaitMs, const QStringList& arguments,
                     QTextStream& out, QTextStream& err);
    static int Dump(const QString& database, QTextStream& out, QTextStream& err);
};
