#pragma once

#include <QStringList>
#include <QTextStream>

// The korilo-course command line: build, check, dump and generate. Run gives the exit status:
// 0 success, 1 errors in the course, 2 a wrong command line.
class CourseTool
{
public:
    static int Run(const QStringList& arguments, QTextStream& out, QTextStream& err);

    static int Build(const QString& source, const QString& outputDir, QTextStream& out,
                     QTextStream& err);
    static int Check(const QString& courseDir, QTextStream& out, QTextStream& err);
    static int Dump(const QString& database, QTextStream& out, QTextStream& err);
};
