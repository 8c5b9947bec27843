#include "common/ProgramWindows.h"

#include "common/ErrorLog.h"
#include "common/Services.h"
#include "common/Waits.h"

namespace {

constexpr qint64 LaunchWait = 10000;
constexpr qint64 PollPause = 220;

WindowId FindProcessWindow(WindowSystem& windows, const QString& className, const QString& title,
                           qint64 processID)
{
    for (const WindowId window : windows.FindWindows(className, title)) {
        if (windows.IsProcessOrDescendant(windows.WindowProcess(window), processID))
            return window;
    }
    return 0;
}

} // namespace

bool LaunchProgram(const QString& program, const QStringList& arguments, const QString& className,
                   const QString& title, qint64& processID, WindowId& window)
{
    WindowSystem& windows = appWindows();
    window = 0;
    int error = 0;
    processID = windows.StartProgram(program, arguments, QString(), {}, error);
    if (processID == 0) {
        DebugError(error, program);
        return false;
    }
    qint64 deadline = Deadline(LaunchWait);
    for (;;) {
        window = FindProcessWindow(windows, className, title, processID);
        if (window != 0)
            break;
        // A fresh text each time: TimedOut turns it into the question.
        if (TimedOut(deadline, LaunchWait, QStringLiteral("Timed out launching ") + program))
            break;
        appClock().Sleep(PollPause);
    }
    return true;
}

int HScrollHeight(WindowId window)
{
    return appWindows().HScrollHeight(window);
}

int VScrollWidth(WindowId window)
{
    return appWindows().VScrollWidth(window);
}

void FitToParent(WindowId child, WindowId parent)
{
    if (child == 0 || parent == 0) {
        DebugMessage(QStringLiteral("Received a null hWnd."));
        return;
    }
    WindowSystem& windows = appWindows();
    const std::optional<QRect> parentRect = windows.WindowRect(parent);
    if (!parentRect) {
        DebugMessage(QStringLiteral("Unable to get parent's window rect."));
        return;
    }
    const FrameMetrics frame = windows.ChildFrame(child);
    const int caption = frame.Caption + frame.Menu;
    const QRect placed(frame.BorderX - frame.FrameX - 1, frame.BorderY - frame.FrameY - caption - 1,
                       parentRect->width() + 2 * (frame.FrameX - frame.BorderX) + 2,
                       parentRect->height() + caption + 2 * (frame.FrameY - frame.BorderY) + 2);
    if (!windows.MoveWindow(child, placed))
        DebugMessage(QStringLiteral("Unable to set window's size."));
}

bool SetParentWindow(WindowId child, WindowId parent)
{
    if (child == 0 || parent == 0) {
        DebugMessage(QStringLiteral("Received a null hWnd."));
        return false;
    }
    if (!appWindows().SetParent(child, parent)) {
        DebugMessage(QStringLiteral("Unable to set parent."));
        return false;
    }
    FitToParent(child, parent);
    return true;
}
