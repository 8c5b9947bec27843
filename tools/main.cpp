#include "CourseCommandLine.h"
#include "common/CommandLine.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Read before the application object exists, as every program of ours does.
    const QStringList arguments = CommandLine::OwnArguments(argc, argv);
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return CourseCommandLine::Run(arguments, out, err);
}
