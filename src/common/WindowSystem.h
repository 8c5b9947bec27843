#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

// A top-level window of any program; 0 stands for no window.
using WindowId = quint64;

// Modifier keys held around a synthesised key stroke; combine with |.
namespace KeyModifier {
constexpr int None = 0;
constexpr int Shift = 1;
constexpr int Control = 2;
constexpr int Alt = 4;
} // namespace KeyModifier

// How much of a window lies outside its client area once it is a child of one of ours: caption,
// menu bar, sizing frame and border, in pixels. FitToParent pushes these outside the parent.
struct FrameMetrics
{
    int Caption = 0;
    int Menu = 0;
    int FrameX = 0;
    int FrameY = 0;
    int BorderX = 0;
    int BorderY = 0;
};

// How a program is started.
struct StartOptions
{
    // Under a session bus of its own, so a single-instance program opens its own window instead
    // of handing its files to a running copy.
    bool privateBus = false;
    // In the desktop's own session (a native Wayland window) rather than on the X display that
    // the window operations below can see.
    bool nativeSession = false;
};

// The processes and windows of other programs: starting a program, finding its top-level
// windows, and controlling them from outside (state, placement, embedding, key strokes). Behind
// an interface so the logic runs against X11, against no window system at all, or against a
// scripted fake in tests. Operations on a window that has gone give a neutral result.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;

    // Starts program (a path, or a name looked up in PATH) with an argument vector, never
    // through a shell, in workingDir (ours when empty), in a normal window that should not take
    // the focus. Gives the process id, or 0 with error set to the run-time error number of the
    // failure.
    virtual qint64 StartProgram(const QString& program, const QStringList& arguments,
                                const QString& workingDir, const StartOptions& options,
                                int& error) = 0;
    // Whether windows can be found and driven at all; false when there is no display to see
    // them on, so nobody waits for a window that cannot appear.
    virtual bool SeesWindows() const { return true; }
    // Ends a program we started whose window was never found, with its whole process group.
    virtual bool EndProgram(qint64 pid);
    // Makes this program the owner of helperName's process pid, started by an earlier run, so it
    // ends with this one; false when pid is not that helper or is gone.
    virtual bool AdoptProgram(qint64 pid, const QString& helperName);
    // Whether pid is ancestor itself or one of its descendants.
    virtual bool IsProcessOrDescendant(qint64 pid, qint64 ancestor) const;

    // The top-level windows in the system's order whose class (instance or class name) equals
    // className and whose title equals title, both ignoring case; an empty value matches any.
    virtual QList<WindowId> FindWindows(const QString& className, const QString& title) = 0;
    virtual qint64 WindowProcess(WindowId window) = 0; // 0 when unknown
    // The process owning the window that has the keyboard focus; 0 when unknown.
    virtual qint64 FocusedProcess() = 0;
    // Waits up to ms for the set of top-level windows to change, so a search can run again at
    // once; without a way to notice changes it simply waits.
    virtual void WaitForWindowChange(qint64 ms);
    virtual bool WindowExists(WindowId window) = 0;
    // False while a modal dialog of the window's program is open.
    virtual bool WindowEnabled(WindowId window) = 0;
    virtual bool WindowMinimized(WindowId window) = 0;
    virtual QString WindowTitle(WindowId window) = 0;
    virtual int HScrollHeight(WindowId window) = 0;
    virtual int VScrollWidth(WindowId window) = 0;
    // Position on the screen and size.
    virtual std::optional<QRect> WindowRect(WindowId window) = 0;
    virtual FrameMetrics ChildFrame(WindowId child) = 0;

    // Makes child a child window of parent (one of ours), shown at its origin.
    virtual bool SetParent(WindowId child, WindowId parent) = 0;
    // Gives an embedded window back to the desktop as a top-level window again. Must happen
    // before the parent is destroyed, or the child is destroyed with it.
    virtual bool ReleaseWindow(WindowId child) = 0;
    // Places a window; for a child, relative to its parent.
    virtual bool MoveWindow(WindowId window, const QRect& rect) = 0;

    // Brings a window to the foreground and gives it the keyboard focus.
    virtual bool ActivateWindow(WindowId window) = 0;
    // Minimise and restore without activating.
    virtual bool MinimizeWindow(WindowId window) = 0;
    virtual bool RestoreWindow(WindowId window) = 0;
    // Asks the program to close the window, as its close button would.
    virtual bool CloseWindow(WindowId window) = 0;

    // Presses and releases one key (an X keysym, e.g. 'a' or 0xff0d for Return) with the given
    // KeyModifier flags, into the window that has the focus.
    virtual bool SendKey(quint32 keysym, int modifiers) = 0;
    // Waits until the program owning window has handled the input sent so far.
    virtual bool WaitUntilProcessed(WindowId window) = 0;
};
