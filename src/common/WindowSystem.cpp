#include "common/WindowSystem.h"

#include "common/Processes.h"

bool WindowSystem::IsProcessOrDescendant(qint64 pid, qint64 ancestor) const
{
    return IsProcessDescendant(pid, ancestor);
}
