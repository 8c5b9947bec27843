#pragma once

#include "common/WindowSystem.h"

// The window system where none can be reached (no X11 display, e.g. a Wayland-only session or a
// terminal): programs still start, but no window is ever found, and it says so at once, so the
// callers tell the student what to start instead of waiting for a window.
class NullWindowSystem : public WindowSystem
{
public:
    qint64 StartProgram(const QString& program, const QStringList& arguments,
                        const QString& workingDir, const StartOptions& options,
                        int& error) override;
    bool SeesWindows() const override { return false; }
    QList<WindowId> FindWindows(const QString&, const QString&) override { return {}; }
    qint64 WindowProcess(WindowId) override { return 0; }
    qint64 FocusedProcess() override { return 0; }
    bool WindowExists(WindowId) override { return false; }
    bool WindowEnabled(WindowId) override { return false; }
    bool WindowMinimized(WindowId) override { return false; }
    QString WindowTitle(WindowId) override { return {}; }
    int HScrollHeight(WindowId) override { return 0; }
    int VScrollWidth(WindowId) override { return 0; }
    std::optional<QRect> WindowRect(WindowId) override { return std::nullopt; }
    FrameMetrics ChildFrame(WindowId) override { return {}; }
    bool SetParent(WindowId, WindowId) override { return false; }
    bool ReleaseWindow(WindowId) override { return false; }
    bool MoveWindow(WindowId, const QRect&) override { return false; }
    bool ActivateWindow(WindowId) override { return false; }
    bool MinimizeWindow(WindowId) override { return false; }
    bool RestoreWindow(WindowId) override { return false; }
    bool CloseWindow(WindowId) override { return false; }
    bool SendKey(quint32, int) override { return false; }
    bool WaitUntilProcessed(WindowId) override { return false; }
};
