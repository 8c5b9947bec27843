#include "common/NullWindowSystem.h"

#include "common/Processes.h"

qint64 NullWindowSystem::StartProgram(const QString& program, const QStringList& arguments,
                                      const QString& workingDir, const StartOptions& options,
                                      int& error)
{
    return StartDetachedProcess(program, arguments, workingDir, options.privateBus, error);
}
