#include "common/NullWindowSystem.h"

#include "common/Processes.h"

qint64 NullWindowSystem::StartProgram(const QString& program, const QStringList& arguments,
                                      const QString& workingDir, bool privateBus, int& error)
{
    return StartDetachedProcess(program, arguments, workingDir, privateBus, error);
}
