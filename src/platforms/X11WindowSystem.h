#pragma once

#include "common/WindowSystem.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <array>
#include <memory>

class X11Connection;

// Other programs' windows on an X11 display, through our own Xlib connection and XTest. Works
// with and without a window manager: candidates come from _NET_CLIENT_LIST when one runs, from
// the root's children otherwise. Every request runs inside an error trap, so a window that
// vanishes midway gives a neutral result instead of ending the program.
class X11WindowSystem : public WindowSystem
{
public:
    // Gives null when the display cannot be opened.
    static std::unique_ptr<X11WindowSystem> Open(const QByteArray& displayName = QByteArray());
    ~X11WindowSystem() override;

    qint64 StartProgram(const QString& program, const QStringList& arguments,
                        const QString& workingDir, const StartOptions& options,
                        int& error) override;
    QList<WindowId> FindWindows(const QString& className, const QString& title) override;
    qint64 WindowProcess(WindowId window) override;
    qint64 FocusedProcess() override;
    void WaitForWindowChange(qint64 ms) override;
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

    bool WindowManagerRunning();
    // The window's parent in the X tree (the root for a top-level window without a manager).
    WindowId ParentOf(WindowId window);
    WindowId Root() const;
    // Whether the keyboard focus is in window, one of its children or its dialog.
    bool HasFocus(WindowId window);

private:
    explicit X11WindowSystem(std::unique_ptr<X11Connection> connection);

    QList<WindowId> Candidates(bool withTransients);
    bool IsCandidate(WindowId window, bool withTransients);
    bool Viewable(WindowId window);
    bool Iconic(WindowId window);
    WindowId TransientFor(WindowId window);
    bool HasState(WindowId window, const char* state);
    bool HasProtocol(WindowId window, const char* protocol);
    bool ManagerSupports(const char* hint);
    void GiveFocus(WindowId window, WindowId target, WindowId modal);
    void RestoreThroughActivation(WindowId window);
    QStringList ClassNames(WindowId window);
    void SendToRoot(WindowId window, const char* type, const std::array<long, 5>& data);
    void SendProtocol(WindowId window, const char* protocol, long time);
    bool Ping(WindowId window, long serial);
    WindowId OpenModal(WindowId window);
    unsigned char KeycodeFor(quint32 keysym);
    void ReleaseScratchKeycodes();
    unsigned long ServerTime();

    std::unique_ptr<X11Connection> m_x;
    bool m_hasXTest = false;
    QSet<WindowId> m_unmapped; // minimised by unmapping, without a window manager
    QSet<WindowId> m_embedded; // made children of ours, to hand back
    // Unused keycodes lent to characters the keyboard map lacks, until the program has read
    // the keys typed with them.
    QHash<quint32, unsigned char> m_scratchKeycodes;
    long m_pingSerial = 0;
    WindowId m_timeWindow = 0; // ours, for reading the server's time
};
