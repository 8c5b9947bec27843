#include "platforms/X11WindowSystem.h"

#include "common/Processes.h"
#include "platforms/X11Connection.h"
#include "platforms/X11ErrorTrap.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QThread>
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <algorithm>
#include <poll.h>

namespace {

constexpr long SourcePager = 2; // EWMH source indication: a tool acting for the user
constexpr int FocusWaitMs = 1000;
constexpr int WithdrawWaitMs = 2000;
constexpr int PingWaitMs = 2000;
constexpr int NoPingPauseMs = 100;
constexpr int RestoreWaitMs = 300;

// Polls condition every 10 ms until it holds or ms have passed.
template <typename Condition> bool WaitFor(int ms, Condition condition)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (condition())
            return true;
        if (timer.elapsed() >= ms)
            return false;
        QThread::msleep(10);
    }
}

} // namespace

std::unique_ptr<X11WindowSystem> X11WindowSystem::Open(const QByteArray& displayName)
{
    std::unique_ptr<X11Connection> connection = X11Connection::Open(displayName);
    if (!connection)
        return nullptr;
    return std::unique_ptr<X11WindowSystem>(new X11WindowSystem(std::move(connection)));
}

X11WindowSystem::X11WindowSystem(std::unique_ptr<X11Connection> connection)
    : m_x(std::move(connection))
{
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    m_hasXTest = XTestQueryExtension(m_x->Display(), &event, &error, &major, &minor);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    // Closing the connection destroys it.
    m_timeWindow = XCreateWindow(m_x->Display(), m_x->Root(), -10, -10, 1, 1, 0, 0, InputOnly,
                                 CopyFromParent, CWEventMask, &attributes);
}

unsigned long X11WindowSystem::ServerTime()
{
    // A zero-length append changes nothing but stamps a PropertyNotify with the server's time.
    Display* display = m_x->Display();
    const Atom stamp = m_x->Atom("_KORILO_TIME_STAMP");
    XChangeProperty(display, m_timeWindow, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event{};
    XWindowEvent(display, m_timeWindow, PropertyChangeMask, &event);
    return event.xproperty.time;
}

X11WindowSystem::~X11WindowSystem()
{
    // Windows still inside ours would be destroyed with them; the save-set only helps when our
    // connection breaks, so give them back while we can.
    const QSet<WindowId> embedded = m_embedded;
    for (const WindowId window : embedded)
        ReleaseWindow(window);
    ReleaseScratchKeycodes();
}

qint64 X11WindowSystem::StartProgram(const QString& program, const QStringList& arguments,
                                     const QString& workingDir, const StartOptions& options,
                                     int& error)
{
    // Whether the new window takes the focus is the window manager's policy; X11 gives the
    // starter no say, unlike a "show without activating" start.
    std::optional<QStringList> environment;
    // In a Wayland session a toolkit would open a native window that no X11 call can see.
    if (!options.nativeSession)
        environment = XDisplayEnvironment(QProcessEnvironment::systemEnvironment().toStringList());
    return StartDetachedProcess(program, arguments, workingDir, options.privateBus, error,
                                environment);
}

WindowId X11WindowSystem::Root() const
{
    return m_x->Root();
}

bool X11WindowSystem::WindowManagerRunning()
{
    X11ErrorTrap trap(m_x->Display());
    const QByteArray selection = "WM_S" + QByteArray::number(m_x->Screen());
    if (XGetSelectionOwner(m_x->Display(), m_x->Atom(selection.constData())) != None)
        return true;
    // A stale root property survives a crashed manager; only a check window that names itself
    // proves one is alive.
    const Atom check = m_x->Atom("_NET_SUPPORTING_WM_CHECK");
    const std::vector<unsigned long> named = m_x->Longs(m_x->Root(), check, XA_WINDOW);
    if (named.empty() || named.front() == 0)
        return false;
    const std::vector<unsigned long> self = m_x->Longs(named.front(), check, XA_WINDOW);
    return !trap.Failed() && !self.empty() && self.front() == named.front();
}

bool X11WindowSystem::Viewable(WindowId window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_x->Display(), window, &attributes) &&
           attributes.map_state == IsViewable;
}

bool X11WindowSystem::Iconic(WindowId window)
{
    const Atom wmState = m_x->Atom("WM_STATE");
    const std::vector<unsigned long> state = m_x->Longs(window, wmState, wmState);
    return !state.empty() && state.front() == IconicState;
}

WindowId X11WindowSystem::TransientFor(WindowId window)
{
    ::Window owner = 0;
    return XGetTransientForHint(m_x->Display(), window, &owner) ? owner : 0;
}

bool X11WindowSystem::HasState(WindowId window, const char* state)
{
    const std::vector<unsigned long> states =
        m_x->Longs(window, m_x->Atom("_NET_WM_STATE"), XA_ATOM);
    return std::ranges::find(states, m_x->Atom(state)) != states.end();
}

// Managers that follow only part of EWMH (weston's XWayland manager has no active-window
// message) list what they do follow on the root.
bool X11WindowSystem::ManagerSupports(const char* hint)
{
    const std::vector<unsigned long> supported =
        m_x->Longs(m_x->Root(), m_x->Atom("_NET_SUPPORTED"), XA_ATOM);
    return std::ranges::find(supported, m_x->Atom(hint)) != supported.end();
}

bool X11WindowSystem::HasProtocol(WindowId window, const char* protocol)
{
    const std::vector<unsigned long> protocols =
        m_x->Longs(window, m_x->Atom("WM_PROTOCOLS"), XA_ATOM);
    return std::ranges::find(protocols, m_x->Atom(protocol)) != protocols.end();
}

QStringList X11WindowSystem::ClassNames(WindowId window)
{
    const auto value = m_x->Bytes(window, XA_WM_CLASS);
    if (!value)
        return {};
    // "instance\0Class\0"
    QStringList names;
    for (const QByteArray& part : value->first.split('\0')) {
        if (!part.isEmpty())
            names.append(QString::fromLocal8Bit(part));
    }
    return names;
}

bool X11WindowSystem::IsCandidate(WindowId window, bool withTransients)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_x->Display(), window, &attributes) || attributes.override_redirect)
        return false;
    const bool shown =
        attributes.map_state == IsViewable || Iconic(window) || m_unmapped.contains(window);
    // Toolkits keep hidden leader windows and dialogs of the same class and pid.
    return shown && (withTransients || TransientFor(window) == 0);
}

QList<WindowId> X11WindowSystem::Candidates(bool withTransients)
{
    QList<WindowId> all;
    if (WindowManagerRunning()) {
        for (const unsigned long window :
             m_x->Longs(m_x->Root(), m_x->Atom("_NET_CLIENT_LIST"), XA_WINDOW))
            all.append(window);
    } else {
        // A manager without a client list leaves the clients one level below its frames.
        for (const WindowId top : m_x->Children(m_x->Root())) {
            all.append(top);
            for (const WindowId inner : m_x->Children(top)) {
                if (!ClassNames(inner).isEmpty())
                    all.append(inner);
            }
        }
    }
    QList<WindowId> candidates;
    for (const WindowId window : all) {
        if (!m_embedded.contains(window) && IsCandidate(window, withTransients))
            candidates.append(window);
    }
    return candidates;
}

QList<WindowId> X11WindowSystem::FindWindows(const QString& className, const QString& title)
{
    X11ErrorTrap trap(m_x->Display());
    QList<WindowId> found;
    for (const WindowId window : Candidates(false)) {
        const bool classMatches =
            className.isEmpty() || ClassNames(window).contains(className, Qt::CaseInsensitive);
        const bool titleMatches =
            title.isEmpty() || WindowTitle(window).compare(title, Qt::CaseInsensitive) == 0;
        if (classMatches && titleMatches)
            found.append(window);
    }
    return found;
}

qint64 X11WindowSystem::WindowProcess(WindowId window)
{
    X11ErrorTrap trap(m_x->Display());
    const std::vector<unsigned long> pid =
        m_x->Longs(window, m_x->Atom("_NET_WM_PID"), XA_CARDINAL);
    return pid.empty() ? 0 : qint64(pid.front());
}

qint64 X11WindowSystem::FocusedProcess()
{
    X11ErrorTrap trap(m_x->Display());
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(m_x->Display(), &focused, &revert);
    // The focus may sit on a child of the client window, which carries the pid.
    WindowId window = focused;
    for (int depth = 0; depth < 32 && window > PointerRoot && window != m_x->Root(); ++depth) {
        if (const qint64 pid = WindowProcess(window))
            return pid;
        window = m_x->Parent(window);
    }
    return 0;
}

void X11WindowSystem::WaitForWindowChange(qint64 ms)
{
    Display* display = m_x->Display();
    X11ErrorTrap trap(display);
    const Atom clientList = m_x->Atom("_NET_CLIENT_LIST");
    XSelectInput(display, m_x->Root(), SubstructureNotifyMask | PropertyChangeMask);
    XFlush(display);
    QElapsedTimer timer;
    timer.start();
    bool changed = false;
    while (!changed && timer.elapsed() < ms) {
        while (XPending(display)) {
            XEvent event{};
            XNextEvent(display, &event);
            changed = changed || event.type == MapNotify ||
                      (event.type == PropertyNotify && event.xproperty.atom == clientList);
        }
        if (changed)
            break;
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, int(std::max<qint64>(1, ms - timer.elapsed())));
    }
    XSelectInput(display, m_x->Root(), NoEventMask);
    XSync(display, True); // drop what arrived meanwhile
}

bool X11WindowSystem::WindowExists(WindowId window)
{
    if (window == 0)
        return false;
    X11ErrorTrap trap(m_x->Display());
    XWindowAttributes attributes{};
    return XGetWindowAttributes(m_x->Display(), window, &attributes) != 0;
}

WindowId X11WindowSystem::OpenModal(WindowId window)
{
    X11ErrorTrap trap(m_x->Display());
    const qint64 pid = WindowProcess(window);
    for (const WindowId other : Candidates(true)) {
        if (other == window || !Viewable(other) || !HasState(other, "_NET_WM_STATE_MODAL"))
            continue;
        if (TransientFor(other) == window || (pid != 0 && WindowProcess(other) == pid))
            return other;
    }
    return 0;
}

bool X11WindowSystem::WindowEnabled(WindowId window)
{
    return WindowExists(window) && OpenModal(window) == 0;
}

bool X11WindowSystem::WindowMinimized(WindowId window)
{
    X11ErrorTrap trap(m_x->Display());
    if (m_unmapped.contains(window))
        return !Viewable(window);
    return Iconic(window);
}

QString X11WindowSystem::WindowTitle(WindowId window)
{
    X11ErrorTrap trap(m_x->Display());
    const auto modern = m_x->Bytes(window, m_x->Atom("_NET_WM_NAME"));
    if (modern)
        return QString::fromUtf8(modern->first);
    const auto legacy = m_x->Bytes(window, XA_WM_NAME);
    if (!legacy)
        return {};
    return legacy->second == m_x->Atom("UTF8_STRING") ? QString::fromUtf8(legacy->first)
                                                      : QString::fromLatin1(legacy->first);
}

// Scroll bars of X11 programs are drawn by their toolkits inside the window; nothing outside
// can tell whether one shows or how wide it is.
int X11WindowSystem::HScrollHeight(WindowId)
{
    return 0;
}

int X11WindowSystem::VScrollWidth(WindowId)
{
    return 0;
}

std::optional<QRect> X11WindowSystem::WindowRect(WindowId window)
{
    X11ErrorTrap trap(m_x->Display());
    XWindowAttributes attributes{};
    int x = 0;
    int y = 0;
    ::Window child = 0;
    if (!XGetWindowAttributes(m_x->Display(), window, &attributes) ||
        !XTranslateCoordinates(m_x->Display(), window, m_x->Root(), 0, 0, &x, &y, &child) ||
        trap.Failed())
        return std::nullopt;
    return QRect(x, y, attributes.width, attributes.height);
}

// A window inside one of ours has no frame or caption: the window manager only decorates
// top-level windows. A menu bar belongs to the toolkit's drawing, so it cannot be measured.
FrameMetrics X11WindowSystem::ChildFrame(WindowId)
{
    return {};
}

WindowId X11WindowSystem::ParentOf(WindowId window)
{
    X11ErrorTrap trap(m_x->Display());
    return m_x->Parent(window);
}

bool X11WindowSystem::SetParent(WindowId child, WindowId parent)
{
    if (!WindowExists(child) || !WindowExists(parent))
        return false;
    X11ErrorTrap trap(m_x->Display());
    Display* display = m_x->Display();
    if (WindowManagerRunning() && m_x->Parent(child) != parent) {
        // A managed window sits in the manager's frame; withdrawn, it is handed back to the
        // root and left alone.
        XWithdrawWindow(display, child, m_x->Screen());
        XSync(display, False);
        WaitFor(WithdrawWaitMs, [&] {
            const Atom wmState = m_x->Atom("WM_STATE");
            const std::vector<unsigned long> state = m_x->Longs(child, wmState, wmState);
            return (state.empty() || state.front() == WithdrawnState) &&
                   m_x->Parent(child) == m_x->Root();
        });
    }
    // Should we end without handing it back, the server returns it to the root.
    XAddToSaveSet(display, child);
    XReparentWindow(display, child, parent, 0, 0);
    XMapWindow(display, child);
    if (trap.Failed())
        return false;
    m_embedded.insert(child);
    m_unmapped.remove(child);
    return true;
}

bool X11WindowSystem::ReleaseWindow(WindowId child)
{
    if (!m_embedded.remove(child) || !WindowExists(child))
        return false;
    const std::optional<QRect> where = WindowRect(child);
    X11ErrorTrap trap(m_x->Display());
    Display* display = m_x->Display();
    XUnmapWindow(display, child);
    XReparentWindow(display, child, m_x->Root(), where ? std::max(0, where->x()) : 0,
                    where ? std::max(0, where->y()) : 0);
    XRemoveFromSaveSet(display, child);
    // Mapped from the root again, a window manager takes it back under its care.
    XMapWindow(display, child);
    return !trap.Failed();
}

bool X11WindowSystem::MoveWindow(WindowId window, const QRect& rect)
{
    if (!WindowExists(window))
        return false;
    X11ErrorTrap trap(m_x->Display());
    XMoveResizeWindow(m_x->Display(), window, rect.x(), rect.y(),
                      unsigned(std::max(1, rect.width())), unsigned(std::max(1, rect.height())));
    return !trap.Failed();
}

// A WM_PROTOCOLS message straight to the client, as the window manager would send it.
void X11WindowSystem::SendProtocol(WindowId window, const char* protocol, long time)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_x->Atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(m_x->Atom(protocol));
    event.xclient.data.l[1] = time;
    XSendEvent(m_x->Display(), window, False, NoEventMask, &event);
}

void X11WindowSystem::SendToRoot(WindowId window, const char* type, const std::array<long, 5>& data)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = m_x->Atom(type);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(m_x->Display(), m_x->Root(), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool X11WindowSystem::HasFocus(WindowId window)
{
    X11ErrorTrap trap(m_x->Display());
    ::Window focused = 0;
    int revert = 0;
    XGetInputFocus(m_x->Display(), &focused, &revert);
    // None or PointerRoot: no window holds the focus.
    if (focused == None || focused == PointerRoot)
        return false;
    WindowId focus = focused;
    if (TransientFor(focus) == window)
        return true;
    for (int depth = 0; depth < 32 && focus != 0 && focus != m_x->Root(); ++depth) {
        if (focus == window)
            return true;
        focus = m_x->Parent(focus);
    }
    return false;
}

bool X11WindowSystem::ActivateWindow(WindowId window)
{
    if (!WindowExists(window))
        return false;
    X11ErrorTrap trap(m_x->Display());
    // A window under a modal dialog ignores input; the dialog is what must come forward.
    const WindowId modal = OpenModal(window);
    const WindowId target = modal ? modal : window;
    if (WindowManagerRunning() && ManagerSupports("_NET_ACTIVE_WINDOW"))
        SendToRoot(target, "_NET_ACTIVE_WINDOW", {SourcePager, long(ServerTime()), 0, 0, 0});
    else
        GiveFocus(window, target, modal);
    XSync(m_x->Display(), False);
    // Proven only when the server names the window (or its dialog) as the focus: a pointer-root
    // focus would send the keys wherever the pointer happens to be.
    const bool focused = WaitFor(FocusWaitMs, [&] { return HasFocus(window); });
    return focused && !trap.Failed();
}

void X11WindowSystem::GiveFocus(WindowId window, WindowId target, WindowId modal)
{
    Display* display = m_x->Display();
    if (m_unmapped.remove(window))
        XMapWindow(display, window);
    XRaiseWindow(display, window);
    if (modal)
        XRaiseWindow(display, modal);
    XSync(display, False);
    // The window must be viewable before it can take the focus.
    WaitFor(FocusWaitMs, [&] { return Viewable(target); });
    const unsigned long time = ServerTime();
    XSetInputFocus(display, target, RevertToParent, time);
    // A client that sets its own focus (the "globally active" model) is asked to take it.
    if (HasProtocol(target, "WM_TAKE_FOCUS"))
        SendProtocol(target, "WM_TAKE_FOCUS", long(time));
}

bool X11WindowSystem::MinimizeWindow(WindowId window)
{
    if (!WindowExists(window))
        return false;
    X11ErrorTrap trap(m_x->Display());
    if (WindowManagerRunning()) {
        XIconifyWindow(m_x->Display(), window, m_x->Screen());
    } else {
        // Without a manager nobody keeps icons: a minimised window is an unmapped one.
        XUnmapWindow(m_x->Display(), window);
        m_unmapped.insert(window);
    }
    return !trap.Failed();
}

bool X11WindowSystem::RestoreWindow(WindowId window)
{
    if (!WindowExists(window))
        return false;
    X11ErrorTrap trap(m_x->Display());
    if (WindowManagerRunning()) {
        // Mapping an iconic window would activate it; clearing its hidden state does not.
        SendToRoot(window, "_NET_WM_STATE",
                   {0, long(m_x->Atom("_NET_WM_STATE_HIDDEN")), 0, SourcePager, 0});
        XSync(m_x->Display(), False);
        if (!WaitFor(RestoreWaitMs, [&] { return !Iconic(window); }))
            RestoreThroughActivation(window);
    } else {
        XMapWindow(m_x->Display(), window);
        m_unmapped.remove(window);
    }
    return !trap.Failed();
}

// Some managers (mutter) keep the hidden state to themselves, as the standard allows, and leave a
// minimised client mapped, so neither the state message nor a map brings it back. Activating it
// does; the focus then goes back to the window that had it.
void X11WindowSystem::RestoreThroughActivation(WindowId window)
{
    const std::vector<unsigned long> active =
        m_x->Longs(m_x->Root(), m_x->Atom("_NET_ACTIVE_WINDOW"), XA_WINDOW);
    const WindowId previous = active.empty() ? 0 : active.front();
    SendToRoot(window, "_NET_ACTIVE_WINDOW", {SourcePager, long(ServerTime()), 0, 0, 0});
    XSync(m_x->Display(), False);
    WaitFor(FocusWaitMs, [&] { return !Iconic(window); });
    if (previous != 0 && previous != window && WindowExists(previous)) {
        SendToRoot(previous, "_NET_ACTIVE_WINDOW", {SourcePager, long(ServerTime()), 0, 0, 0});
        XSync(m_x->Display(), False);
        WaitFor(FocusWaitMs, [&] { return HasFocus(previous); });
    }
}

bool X11WindowSystem::CloseWindow(WindowId window)
{
    if (!WindowExists(window))
        return false;
    X11ErrorTrap trap(m_x->Display());
    if (HasProtocol(window, "WM_DELETE_WINDOW")) {
        SendProtocol(window, "WM_DELETE_WINDOW", CurrentTime);
    } else if (WindowManagerRunning()) {
        SendToRoot(window, "_NET_CLOSE_WINDOW", {CurrentTime, SourcePager, 0, 0, 0});
    } else {
        return false;
    }
    return !trap.Failed();
}

bool X11WindowSystem::SendKey(quint32 keysym, int modifiers)
{
    if (!m_hasXTest)
        return false;
    X11ErrorTrap trap(m_x->Display());
    Display* display = m_x->Display();
    const KeyCode code = KeycodeFor(keysym);
    if (code == 0)
        return false;
    // Capitals and most punctuation sit on the shifted level of their key.
    if (XkbKeycodeToKeysym(display, code, 0, 0) != keysym &&
        XkbKeycodeToKeysym(display, code, 0, 1) == keysym)
        modifiers |= KeyModifier::Shift;
    QList<KeyCode> held;
    const std::pair<int, KeySym> modifierKeys[] = {{KeyModifier::Control, XK_Control_L},
                                                   {KeyModifier::Alt, XK_Alt_L},
                                                   {KeyModifier::Shift, XK_Shift_L}};
    for (const auto& [flag, modifierKey] : modifierKeys) {
        const KeyCode modifierCode = XKeysymToKeycode(display, modifierKey);
        if ((modifiers & flag) && modifierCode != 0)
            held.append(modifierCode);
    }
    for (const KeyCode modifierCode : held)
        XTestFakeKeyEvent(display, modifierCode, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (auto it = held.crbegin(); it != held.crend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    return !trap.Failed();
}

// The key that types keysym; a character the keyboard map lacks (an accented letter on a US map,
// say) borrows an unused keycode, as typing it by hand through a compose key would not be possible.
unsigned char X11WindowSystem::KeycodeFor(quint32 keysym)
{
    Display* display = m_x->Display();
    if (const KeyCode code = XKeysymToKeycode(display, keysym))
        return code;
    if (const auto lent = m_scratchKeycodes.constFind(keysym); lent != m_scratchKeycodes.cend())
        return *lent;
    int minCode = 0;
    int maxCode = 0;
    XDisplayKeycodes(display, &minCode, &maxCode);
    int perCode = 0;
    std::unique_ptr<KeySym, int (*)(void*)> map(
        XGetKeyboardMapping(display, KeyCode(minCode), maxCode - minCode + 1, &perCode), &XFree);
    if (!map || perCode < 1)
        return 0;
    // Searching from the top keeps clear of the keys a keyboard really has.
    for (int code = maxCode; code >= minCode; --code) {
        const KeySym* syms = map.get() + (code - minCode) * perCode;
        const bool unused =
            std::all_of(syms, syms + perCode, [](KeySym s) { return s == NoSymbol; });
        const bool lent = std::find(m_scratchKeycodes.cbegin(), m_scratchKeycodes.cend(), code) !=
                          m_scratchKeycodes.cend();
        if (!unused || lent)
            continue;
        KeySym both[2] = {keysym, keysym}; // the same with and without Shift
        XChangeKeyboardMapping(display, code, 2, both, 1);
        XSync(display, False);
        m_scratchKeycodes.insert(keysym, static_cast<unsigned char>(code));
        return static_cast<unsigned char>(code);
    }
    return 0;
}

void X11WindowSystem::ReleaseScratchKeycodes()
{
    Display* display = m_x->Display();
    for (const unsigned char code : std::as_const(m_scratchKeycodes)) {
        KeySym none = NoSymbol;
        XChangeKeyboardMapping(display, code, 1, &none, 1);
    }
    m_scratchKeycodes.clear();
    XSync(display, False);
}

// One _NET_WM_PING round trip: the client answers on the root once its event queue reached it.
bool X11WindowSystem::Ping(WindowId window, long serial)
{
    Display* display = m_x->Display();
    // Clients take the ping's time as the latest server time and use it for their own focus
    // requests, so it must be a real one; the serial rides along in a spare field.
    const long time = long(ServerTime());
    const Atom protocols = m_x->Atom("WM_PROTOCOLS");
    const Atom ping = m_x->Atom("_NET_WM_PING");
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(ping);
    event.xclient.data.l[1] = time;
    event.xclient.data.l[2] = long(window);
    event.xclient.data.l[3] = serial;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < PingWaitMs) {
        while (XPending(display)) {
            XEvent reply{};
            XNextEvent(display, &reply);
            if (reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                reply.xclient.data.l[0] == long(ping) && reply.xclient.data.l[1] == time &&
                reply.xclient.data.l[3] == serial)
                return true;
            // A program that quits on the keys never answers; waiting out the ping is no use.
            if (reply.type == DestroyNotify && reply.xdestroywindow.window == window)
                return false;
        }
        pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
        poll(&descriptor, 1, int(std::max<qint64>(1, PingWaitMs - timer.elapsed())));
    }
    return false;
}

bool X11WindowSystem::WaitUntilProcessed(WindowId window)
{
    if (!WindowExists(window))
        return false;
    X11ErrorTrap trap(m_x->Display());
    if (!HasProtocol(window, "_NET_WM_PING")) {
        QThread::msleep(NoPingPauseMs);
        ReleaseScratchKeycodes();
        return true;
    }
    // Qt hands input on through a queue of its own after reading it, so one round trip can
    // return before the keys were handled; the second one cannot.
    XSelectInput(m_x->Display(), m_x->Root(), StructureNotifyMask | SubstructureNotifyMask);
    XSelectInput(m_x->Display(), window, StructureNotifyMask);
    bool answered = true;
    for (int round = 0; round < 2 && answered; ++round)
        answered = Ping(window, ++m_pingSerial);
    XSelectInput(m_x->Display(), window, NoEventMask);
    XSelectInput(m_x->Display(), m_x->Root(), NoEventMask);
    // The program has read the keys typed with borrowed keycodes: give them back.
    if (answered)
        ReleaseScratchKeycodes();
    XSync(m_x->Display(), True); // drop the notifications gathered meanwhile
    return answered && !trap.Failed();
}
