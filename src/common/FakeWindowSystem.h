#pragma once

#include "common/WindowSystem.h"

#include <QHash>
#include <QMap>
#include <functional>

// A scripted window system for logic tests: windows that appear after a number of searches,
// programs that start with chosen process ids or errors, and a record of every action taken
// (start, placement, state changes, key strokes) as text lines.
class FakeWindowSystem : public WindowSystem
{
public:
    struct Window
    {
        QString instanceName;
        QString className;
        QString title;
        qint64 pid = 0;
        int appearsAfterPolls = 0; // searches that still miss it before it is listed
        bool enabled = true;
        bool minimized = false;
        std::optional<QRect> rect = QRect(0, 0, 640, 480);
        FrameMetrics frame;
        WindowId parent = 0;
        // Key strokes (keysym, KeyModifier flags) that close the window when it has the focus,
        // as a program's quit keys do.
        QList<std::pair<quint32, int>> closesOnKeys;
    };

    // Adds a window; ids count up from 0x1000 in the order added (also the listing order).
    WindowId AddWindow(const Window& window);
    Window& At(WindowId window) { return m_windows[window]; }
    void RemoveWindow(WindowId window) { m_windows.remove(window); }
    // The next StartProgram gives pid, or 0 with error when error is not 0. Unscripted starts
    // give 4000, 4001, ...
    void ScriptStart(qint64 pid, int error = 0);
    void AddChildProcess(qint64 child, qint64 parent) { m_parents.insert(child, parent); }
    int Polls() const { return m_polls; }
    // The actions as "Name|argument|..." lines; clears them.
    QStringList TakeCalls();

    // Whether a helper found running answers AdoptProgram.
    bool Adopts = false;
    bool FailSetParent = false;
    bool FailMove = false;
    bool FailActivate = false;
    // The process whose window has the focus; activating a window gives it to that window's.
    qint64 FocusedPid = 0;
    // Runs after each key stroke, e.g. to move the focus elsewhere midway.
    std::function<void()> AfterSendKey;
    // Runs after each key stroke with the key, e.g. to save a file as a program's save keys do.
    std::function<void(quint32 keysym, int modifiers)> OnKey;
    QString LastWorkingDir;
    bool LastPrivateBus = false;
    bool LastNativeSession = false;
    // False answers as a session without any display that windows could be seen on.
    bool Sees = true;
    // False answers as a window manager that never hands the focus on (PointerRoot focus, no
    // active-window protocol): activating a window leaves the focus where it was.
    bool ActivationMovesFocus = true;
    int HScroll = 0;
    int VScroll = 0;

    qint64 StartProgram(const QString& program, const QStringList& arguments,
                        const QString& workingDir, const StartOptions& options,
                        int& error) override;
    bool SeesWindows() const override { return Sees; }
    bool EndProgram(qint64 pid) override;
    bool AdoptProgram(qint64 pid, const QString& helperName) override;
    bool IsProcessOrDescendant(qint64 pid, qint64 ancestor) const override;
    QList<WindowId> FindWindows(const QString& className, const QString& title) override;
    qint64 WindowProcess(WindowId window) override;
    qint64 FocusedProcess() override { return FocusedPid; }
    bool WindowExists(WindowId window) override;
    bool WindowEnabled(WindowId window) override;
    bool WindowMinimized(WindowId window) override;
    QString WindowTitle(WindowId window) override;
    int HScrollHeight(WindowId window) override;
    int VScrollWidth(WindowId window) override;
    std::optional<QRect> WindowRect(WindowId window) override;
    FrameMetrics ChildFrame(WindowId child) override;
    bool SetParent(WindowId child, WindowId parent) override;
    bool ReleaseWindow(WindowId child) override;
    bool MoveWindow(WindowId window, const QRect& rect) override;
    bool ActivateWindow(WindowId window) override;
    bool MinimizeWindow(WindowId window) override;
    bool RestoreWindow(WindowId window) override;
    bool CloseWindow(WindowId window) override;
    bool SendKey(quint32 keysym, int modifiers) override;
    bool WaitUntilProcessed(WindowId window) override;

private:
    const Window* Listed(WindowId window) const;
    bool Record(const QString& line, bool result);

    QMap<WindowId, Window> m_windows;
    WindowId m_nextId = 0x1000;
    QList<std::pair<qint64, int>> m_starts;
    qint64 m_nextPid = 4000;
    QHash<qint64, qint64> m_parents;
    int m_polls = 0;
    QStringList m_calls;
};
