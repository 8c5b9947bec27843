#pragma once

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Globals.h"
#include "common/SessionSlot.h"
#include "common/WindowSystem.h"

#include <memory>

class Assistant;
class RegistryFile;

// Binds the program-wide values and the seams (user, time, registry file) for the code that runs
// inside its lifetime. The application makes one in main(); a test makes one per case. Creating
// one makes it current; destroying it brings back the one before, so they nest.
class Services
{
public:
    Services(Globals& globals, Dialogs& dialogs, Clock& clock);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services& Current();
    static bool Exists();

    Globals& globals;
    Dialogs& dialogs;
    Clock& clock;
    // The program's one guide; set by the application once it exists, absent in most tests.
    Assistant* assistant = nullptr;

    // The registry file named by globals.RegistryPath (resolved from the environment when empty).
    RegistryFile& Registry();
    // The signed-in student's session (open course, student, current syllabus): null until the
    // session layer sets it on first use; see appSession().
    SessionSlot* StoredSession() const { return m_session.get(); }
    void StoreSession(std::unique_ptr<SessionSlot> session) { m_session = std::move(session); }

    // Other programs' processes and windows: the one set here, else a null window system that
    // finds no window. The window system set must outlive this scope.
    WindowSystem& Windows();
    void SetWindowSystem(WindowSystem& windows) { m_windows = &windows; }

private:
    Services* m_previous;
    std::unique_ptr<RegistryFile> m_registry;
    std::unique_ptr<SessionSlot> m_session;
    WindowSystem* m_windows = nullptr;
    std::unique_ptr<WindowSystem> m_nullWindows;
};

inline Globals& appGlobals()
{
    return Services::Current().globals;
}
inline Dialogs& appDialogs()
{
    return Services::Current().dialogs;
}
inline Clock& appClock()
{
    return Services::Current().clock;
}
inline WindowSystem& appWindows()
{
    return Services::Current().Windows();
}
inline Assistant* appAssistant()
{
    return Services::Current().assistant;
}
