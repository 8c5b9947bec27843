#pragma once

#include <QStringList>
#include <QTextStream>

// The korilo-course command line: --help, --version, refusal of unknown options, the commands
// register and unregister, and the course tool's commands (build, check, dump, generate),
// whose own arguments pass through untouched. Gives the exit status: 0 success, 1 a failure,
// 2 a wrong command line.
namespace CourseCommandLine {

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace CourseCommandLine
