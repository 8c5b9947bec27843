#pragma once

struct _XDisplay;

// Catches the X protocol errors of one connection while it lives, instead of Xlib's default of
// ending the program: a window of another program may vanish between two requests. Traps nest;
// the outermost one installs the process-wide handler and puts the previous one back.
class X11ErrorTrap
{
public:
    explicit X11ErrorTrap(_XDisplay* display);
    ~X11ErrorTrap();
    X11ErrorTrap(const X11ErrorTrap&) = delete;
    X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

    // Waits for the replies to the requests sent so far; true when any of them failed since the
    // trap was set or last asked.
    bool Failed();

    // Marks the innermost trap of display as failed; called from the installed handler.
    static void NoteError(_XDisplay* display);

private:
    _XDisplay* m_display;
    X11ErrorTrap* m_outer;
    bool m_failed = false;
};
