#pragma once

#include <QString>

// Where the program's own files live: beside the executable in the build tree, or in
// ../lib/korilo in the installed layout (bin/korilon, lib/korilo/Waves, ...).

// The directory that holds the file or directory name: programDir when it is there, else
// programDir/../lib/korilo when it is there; programDir when neither has it, so a message about
// the missing file names the usual place.
QString ProgramFileDir(const QString& programDir, const QString& name);

// ProgramFileDir joined with name.
QString ProgramFilePath(const QString& programDir, const QString& name);
