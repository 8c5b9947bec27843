#include "common/Services.h"

#include "common/NullWindowSystem.h"
#include "common/RegistryFile.h"

#include <cstdlib>

namespace {
Services* g_current = nullptr;
}

Services::Services(Globals& globals, Dialogs& dialogs, Clock& clock)
    : globals(globals), dialogs(dialogs), clock(clock), m_previous(g_current)
{
    g_current = this;
}

Services::~Services()
{
    // The session's objects still report through these services while they close.
    m_session.reset();
    g_current = m_previous;
}

Services& Services::Current()
{
    if (!g_current) {
        // A logic call outside any Services scope is a programming error, not a user error.
        qFatal("Korilo: no Services in scope");
    }
    return *g_current;
}

bool Services::Exists()
{
    return g_current != nullptr;
}

RegistryFile& Services::Registry()
{
    if (globals.RegistryPath.isEmpty())
        globals.RegistryPath = RegistryFile::DefaultPath();
    if (!m_registry || m_registry->Path() != globals.RegistryPath)
        m_registry = std::make_unique<RegistryFile>(globals.RegistryPath);
    return *m_registry;
}

WindowSystem& Services::Windows()
{
    if (m_windows)
        return *m_windows;
    if (!m_nullWindows)
        m_nullWindows = std::make_unique<NullWindowSystem>();
    return *m_nullWindows;
}
