#include "common/WindowSystem.h"

#include "common/Processes.h"
#include "common/Services.h"

bool WindowSystem::IsProcessOrDescendant(qint64 pid, qint64 ancestor) const
{
    return IsProcessDescendant(pid, ancestor);
}

void WindowSystem::WaitForWindowChange(qint64 ms)
{
    appClock().Sleep(ms);
}

bool WindowSystem::AdoptProgram(qint64 pid, const QString& helperName)
{
    return AdoptHelperProcess(pid, helperName);
}

bool WindowSystem::EndProgram(qint64 pid)
{
    return EndProcessGroup(pid);
}
