#include "platforms/X11ErrorTrap.h"

#include <X11/Xlib.h>
#include <utility>

namespace {

// The handler is process-wide in Xlib, so the chain of live traps must be too.
X11ErrorTrap* g_innermost = nullptr;
XErrorHandler g_previous = nullptr;

int HandleError(Display* display, XErrorEvent*)
{
    X11ErrorTrap::NoteError(display);
    return 0;
}

} // namespace

X11ErrorTrap::X11ErrorTrap(_XDisplay* display) : m_display(display), m_outer(g_innermost)
{
    // Errors of earlier requests belong to whoever made them, not to this trap.
    XSync(m_display, False);
    if (!m_outer)
        g_previous = XSetErrorHandler(HandleError);
    g_innermost = this;
}

X11ErrorTrap::~X11ErrorTrap()
{
    XSync(m_display, False);
    g_innermost = m_outer;
    if (!m_outer)
        XSetErrorHandler(g_previous);
}

bool X11ErrorTrap::Failed()
{
    XSync(m_display, False);
    return std::exchange(m_failed, false);
}

void X11ErrorTrap::NoteError(_XDisplay* display)
{
    for (X11ErrorTrap* trap = g_innermost; trap; trap = trap->m_outer) {
        if (trap->m_display == display) {
            trap->m_failed = true;
            return;
        }
    }
}
