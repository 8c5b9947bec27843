#pragma once

#include <QString>
#include <QStringList>

// Starts an outside program from an argument vector, never through a shell, in a given working
// directory, and leaves it running. Gives its process id, 0 when it could not be started.
class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    virtual qint64 Start(const QString& program, const QStringList& arguments,
                         const QString& workingDir) = 0;
};
