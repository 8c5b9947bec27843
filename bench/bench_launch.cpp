// Launching a lab platform against starting the same program by hand. (a) Platform::Launch of the
// sample course's FeatherPad on a task's lab files, as a student's lab does, until it has found
// the main window; (b) "dbus-run-session -- featherpad <file>" started directly, waiting on X
// events for a window of its process tree to be mapped. 20 runs of each, interleaved; medians and
// their ratio. Needs an X display; asserts nothing. "--session NAME" names the desktop session in
// the table row (scripts/bench runs it on Xvfb and under mutter's XWayland).
#include "BenchSupport.h"
#include "common/Processes.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "course/Course.h"
#include "course/Platform.h"
#include "course/Task.h"
#include "platforms/X11Connection.h"
#include "platforms/X11ErrorTrap.h"
#include "platforms/X11WindowSystem.h"
#include "session/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Runs = 20;
constexpr qint32 TaskID = 1;
constexpr qint64 WindowWaitMs = 20000;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Ends a started program with everything in its process group, and waits until its window is
// gone, so the next run starts on a quiet display. The window is given a moment and then asked to
// close: mutter 43 fails on an X error when a window goes while it is still framing it.
void EndProgram(pid_t group, WindowSystem& windows, WindowId window)
{
    ::usleep(500000);
    if (window != 0)
        windows.CloseWindow(window);
    for (int waited = 0; window != 0 && windows.WindowExists(window) && waited < 5000; waited += 10)
        ::usleep(10000);
    if (group > 1 && group != ::getpgrp())
        ::killpg(group, SIGKILL);
}

// (a): the lab's own start.
class LabLaunch
{
public:
    bool Open(const QString& courseDir, WindowSystem& windows);
    double RunOnce();
    QString LabPath() const { return m_labPath; }

private:
    QTemporaryDir m_scratch;
    Globals m_globals;
    SilentDialogs m_dialogs;
    SystemClock m_clock;
    std::unique_ptr<Services> m_services;
    Course* m_course = nullptr;
    Task* m_task = nullptr;
    Platform* m_platform = nullptr;
    QString m_labPath;
};

bool LabLaunch::Open(const QString& courseDir, WindowSystem& windows)
{
    m_globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    m_globals.RegistryPath = m_scratch.filePath(QStringLiteral("registry.reg"));
    m_globals.ErrorLogPath = m_scratch.filePath(QStringLiteral("KoErrors.txt"));
    m_globals.CoursePath = courseDir;
    m_globals.StudentPath = m_scratch.path();
    m_globals.LabWindowWaitMs = WindowWaitMs;
    m_services = std::make_unique<Services>(m_globals, m_dialogs, m_clock);
    m_services->SetWindowSystem(windows);
    if (!QFile::copy(courseDir + QStringLiteral("/Course.mdb"),
                     m_scratch.filePath(QStringLiteral("Journal.mdb"))))
        return false;
    auto course = std::make_unique<Course>();
    if (!course->Init(m_scratch.path(), QString()))
        return false;
    m_course = course.get();
    appSession().CurrentCourse = std::move(course);
    m_task = dynamic_cast<Task*>(m_course->GetObject(ObjectType::Task, TaskID));
    if (!m_task || m_task->Platforms.IsEmpty() || !m_course->CopyTaskFiles(TaskID))
        return false;
    m_platform = m_task->Platforms.At(1);
    m_labPath = m_course->StudentTaskPath(TaskID);
    return !m_labPath.isEmpty();
}

double LabLaunch::RunOnce()
{
    m_course->ResetPlatforms();
    QElapsedTimer timer;
    timer.start();
    const bool launched = m_platform->Launch(m_task->Datafiles, TaskID, m_labPath, true);
    const double ms = timer.nsecsElapsed() / 1e6;
    const qint64 process = m_platform->TaskProcess();
    EndProgram(process > 0 ? ::getpgid(pid_t(process)) : -1, appWindows(), m_platform->hMain);
    return launched && m_platform->hMain != 0 ? ms : -1;
}

// (b): the program started by hand, its window awaited on the root's events.
class DirectStart
{
public:
    explicit DirectStart(X11Connection& x) : m_x(x) {}
    double RunOnce(const QString& labPath, const QString& file, WindowSystem& windows);

private:
    pid_t Start(const QString& labPath, const QString& file);
    WindowId WindowOf(pid_t process, const XEvent& event);
    bool Shown(WindowId window, pid_t process);

    X11Connection& m_x;
};

pid_t DirectStart::Start(const QString& labPath, const QString& file)
{
    const QByteArray dir = QFile::encodeName(labPath);
    const QByteArray name = QFile::encodeName(file);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setsid();
        if (::chdir(dir.constData()) == 0)
            ::execlp("dbus-run-session", "dbus-run-session", "--", "featherpad", name.constData(),
                     static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

bool DirectStart::Shown(WindowId window, pid_t process)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_x.Display(), window, &attributes) ||
        attributes.map_state != IsViewable || attributes.override_redirect)
        return false;
    const std::vector<unsigned long> pid = m_x.Longs(window, m_x.Atom("_NET_WM_PID"), XA_CARDINAL);
    return !pid.empty() && IsProcessDescendant(qint64(pid.front()), process);
}

// The program's window among those an event names: a window mapped on the root (or, under a
// window manager, the client inside a frame mapped there), or the manager's client list.
WindowId DirectStart::WindowOf(pid_t process, const XEvent& event)
{
    QList<WindowId> candidates;
    if (event.type == MapNotify) {
        candidates.append(event.xmap.window);
        for (const unsigned long child : m_x.Children(event.xmap.window))
            candidates.append(child);
    } else if (event.type == PropertyNotify &&
               event.xproperty.atom == m_x.Atom("_NET_CLIENT_LIST")) {
        for (const unsigned long window :
             m_x.Longs(m_x.Root(), m_x.Atom("_NET_CLIENT_LIST"), XA_WINDOW))
            candidates.append(window);
    }
    for (const WindowId window : candidates) {
        if (Shown(window, process))
            return window;
    }
    return 0;
}

double DirectStart::RunOnce(const QString& labPath, const QString& file, WindowSystem& windows)
{
    Display* display = m_x.Display();
    X11ErrorTrap trap(display);
    XSelectInput(display, m_x.Root(), SubstructureNotifyMask | PropertyChangeMask);
    XSync(display, True);
    QElapsedTimer timer;
    timer.start();
    const pid_t process = Start(labPath, file);
    WindowId window = 0;
    while (process > 0 && window == 0 && timer.elapsed() < WindowWaitMs) {
        if (!XPending(display)) {
            pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
            ::poll(&descriptor, 1, 100);
            continue;
        }
        XEvent event{};
        XNextEvent(display, &event);
        window = WindowOf(process, event);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    XSelectInput(display, m_x.Root(), NoEventMask);
    EndProgram(process, windows, window);
    if (process > 0)
        ::waitpid(process, nullptr, 0);
    return window != 0 ? ms : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // FeatherPad must show its window on this display, whatever the caller's session prefers.
    qputenv("QT_QPA_PLATFORM", "xcb");
    std::unique_ptr<X11WindowSystem> windows = X11WindowSystem::Open();
    std::unique_ptr<X11Connection> x = X11Connection::Open();
    if (!windows || !x) {
        std::fprintf(stderr, "bench_launch needs an X display (try xvfb-run -a)\n");
        return 1;
    }
    LabLaunch lab;
    if (!lab.Open(QStringLiteral(KORILO_SAMPLE_COURSE), *windows)) {
        std::fprintf(stderr, "cannot open the sample course's first lab\n");
        return 1;
    }
    DirectStart direct(*x);
    const QString file = QStringLiteral("shopping-list.txt");
    std::vector<double> launches;
    std::vector<double> starts;
    for (int run = 0; run < Runs; ++run) {
        const double launch = lab.RunOnce();
        const double start = direct.RunOnce(lab.LabPath(), file, *windows);
        if (launch < 0 || start < 0) {
            std::fprintf(stderr, "run %d found no window\n", run + 1);
            return 1;
        }
        launches.push_back(launch);
        starts.push_back(start);
    }
    const double a = Median(launches);
    const double b = Median(starts);
    std::printf("Platform::Launch to its window (median of %d): %.1f ms\n", Runs, a);
    std::printf("featherpad started directly (median of %d):     %.1f ms\n", Runs, b);
    std::printf("ratio a/b:                                       %.2f\n", a / b);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype named = arguments.indexOf(QStringLiteral("--session"));
    const QString session = named > 0 ? arguments.value(named + 1) : QString();
    BenchResult(QStringLiteral("lab platform launch to its window") +
                    (session.isEmpty() ? QString() : QStringLiteral(", ") + session) +
                    QStringLiteral(" (ms)"),
                a, b, 1.2);
    return 0;
}
