#include "common/NullWindowSystem.h"

#include "common/Processes.h"

qint64 NullWindowSystem::StartProgram(const QString& program, const QStringList& arguments,
                                      int& error)
{
    return StartDetachedProcess(program, arguments, error);
}
