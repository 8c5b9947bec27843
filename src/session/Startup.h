#pragma once

#include <QString>

struct Globals;

// Directory of the error log: $KORILO_LOG_DIR, else $XDG_STATE_HOME/korilo, else
// ~/.local/state/korilo; empty when none can be named.
QString ErrorLogDirectory();

// The shared values every later step relies on: line break, tab, screen factors, the error log,
// the program directory and the registry file.
bool InitGlobals(Globals& globals);

// Start-up as far as the program goes today: shared values, machine settings and the course
// named on the command line. Gives false when the program must end.
bool InitApplication(const QString& commandLine);

// The course named on the command line: its name and directory from the registry, or a debug
// message when the registry does not know it. Gives whether it was found.
bool ResolveCommandLineCourse(const QString& courseID, QString& courseName, QString& courseDir);
