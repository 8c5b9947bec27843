// Start-up on the sample course up to the signed-in bar (the guest, demo mode), against a bare
// Qt Widgets program showing one window. Splash and holds run on a fake clock and the assistant
// answers at once, so the figures are the program's own work. Target ratio: at most 1.3. A bare
// window with one line of text is timed too, for reference: it shows what loading the system's
// fonts costs, which the bar needs and the bare window does not.
// With an X display it also times the real korilon from exec to its first mapped window (the
// splash) against a bare Qt program's first mapped window, each a process of its own, median of
// 20.
#include "BenchSupport.h"
#include "FakeProgramStarter.h"
#include "FakeSound.h"
#include "RecordingAssistantWindow.h"
#include "common/FakeClock.h"
#include "common/FontPreload.h"
#include "common/ProcessMemory.h"
#include "common/RegistryFile.h"
#include "common/Services.h"
#include "session/Session.h"
#include "tutor/Assistant.h"
#include "workspace/AppBar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <X11/Xlib.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

void WaitUntilShown(QWidget& window)
{
    while (!window.isVisible() || !window.windowHandle() || !window.windowHandle()->isExposed())
        QApplication::processEvents();
}

double KoriloStartUp(const QString& workDir)
{
    QElapsedTimer timer;
    timer.start();
    Globals globals;
    SilentDialogs dialogs;
    FakeClock clock;
    globals.RegistryPath = workDir + QStringLiteral("/registry.reg");
    globals.ProgramDir = QCoreApplication::applicationDirPath();
    Services services(globals, dialogs, clock);
    RecordingAssistantWindow window(clock);
    FakeSound sound(clock);
    FakeProgramStarter programs;
    Assistant assistant(window, sound, programs);
    services.assistant = &assistant;
    for (int n = 0; n < 8; ++n)
        window.Press(502); // "No" to every offer, OK to the welcome
    AppBar bar;
    appSession().Bar = &bar;
    const bool started = bar.Load(QStringLiteral("LINUXTXT"));
    if (started)
        WaitUntilShown(bar);
    const double ms = timer.nsecsElapsed() / 1e6;
    appSession().Bar = nullptr;
    return started ? ms : -1;
}

// The peer: a bare window. With a line of text it is a second reference, which pays for the
// system's fonts as every program showing text does; the bare window never loads them.
double BareWindow(bool withText)
{
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(420, 64);
    std::optional<QLabel> text;
    if (withText)
        text.emplace(QStringLiteral("Korilo Workshop"), &window);
    window.show();
    WaitUntilShown(window);
    return timer.nsecsElapsed() / 1e6;
}

void WriteRegistry(const QString& courseDir, const QString& workDir)
{
    RegistryFile file(workDir + QStringLiteral("/registry.reg"));
    const QString course = QStringLiteral("Software\\Merrow\\Korilo\\LINUXTXT");
    file.SetValue(course, QStringLiteral("Name"),
                  QStringLiteral("Text Files on the Linux Desktop"));
    file.SetValue(course, QStringLiteral("CoursePath"), courseDir);
    file.SetValue(course, QStringLiteral("LabPath"), courseDir + QStringLiteral("/LabFiles"));
    file.SetValue(course, QStringLiteral("AnswerPath"), courseDir + QStringLiteral("/Answers"));
    file.SetValue(course, QStringLiteral("Backdrop"), QStringLiteral("False"));
    file.SetValue(course, QStringLiteral("DefaultStudentPath"),
                  workDir + QStringLiteral("/students"));
    file.SetValue(QStringLiteral("Software\\Merrow\\Korilo\\Tutor 1.0"), QStringLiteral("DemoMode"),
                  QStringLiteral("True"));
}

// One measured run in a process of its own, so that starting the process and Qt counts too. The
// registry and the students' directory are the benchmark's, set up once: the runs start as a
// returning student's program does.
int RunOnce(const QString& mode, const QString& workDir)
{
    if (mode == QLatin1String("bare") || mode == QLatin1String("bare-text"))
        return BareWindow(mode == QLatin1String("bare-text")) >= 0 ? 0 : 1;
    qputenv("KORILO_LOG_DIR", QFile::encodeName(workDir));
    return KoriloStartUp(workDir) >= 0 ? 0 : 1;
}

// One run of a side: its milliseconds (-1 when it failed) and its page faults.
struct Run
{
    double ms = -1;
    long faults = 0;
};

long ChildrensPageFaults()
{
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// One run of this benchmark in the given mode, as a process of its own.
Run TimeProcess(const QString& mode, const QString& workDir)
{
    const long faultsBefore = ChildrensPageFaults();
    QElapsedTimer timer;
    timer.start();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode, workDir});
    if (!child.waitForFinished(60000) || child.exitCode() != 0)
        return {};
    return {timer.nsecsElapsed() / 1e6, ChildrensPageFaults() - faultsBefore};
}

// The best of several runs of each side, and the fewest page faults. The runs alternate, so
// that a machine that gets busier or quieter meanwhile weighs on every figure alike.
bool TimeProcesses(const QString& workDir, Run& korilo, Run& bare, Run& bareText)
{
    constexpr int Runs = 15;
    korilo = bare = bareText = Run{1e9, LONG_MAX};
    const auto keepBest = [](Run& best, const Run& run) {
        best = {std::min(best.ms, run.ms), std::min(best.faults, run.faults)};
        return run.ms >= 0;
    };
    for (int run = 0; run < Runs; ++run) {
        if (!keepBest(korilo, TimeProcess(QStringLiteral("korilo"), workDir)) ||
            !keepBest(bare, TimeProcess(QStringLiteral("bare"), workDir)) ||
            !keepBest(bareText, TimeProcess(QStringLiteral("bare-text"), workDir)))
            return false;
    }
    return true;
}

// Starts the program in a process group of its own and gives the milliseconds from exec to the
// first window mapped on the display; -1 when none comes.
double ExecToFirstWindow(Display* display, const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment)
{
    XSync(display, True); // forget older events
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([] { ::setpgid(0, 0); });
    QElapsedTimer timer;
    timer.start();
    child.start(program, arguments);
    double ms = -1;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (ms < 0 && timer.elapsed() < 30000) {
        if (!XPending(display) && ::poll(&connection, 1, 100) <= 0)
            continue;
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            ms = timer.nsecsElapsed() / 1e6;
    }
    if (child.processId() > 0)
        ::kill(-pid_t(child.processId()), SIGKILL);
    child.waitForFinished(10000);
    return ms;
}

double Median(std::vector<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return figures.empty() ? -1 : figures[figures.size() / 2];
}

// The real program against a bare Qt program, from exec to the first mapped window.
bool TimeFirstWindows(double& korilo, double& bare)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    QTemporaryDir work;
    WriteRegistry(QStringLiteral(KORILO_SAMPLE_COURSE), work.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("KORILO_REGISTRY"),
                       work.filePath(QStringLiteral("registry.reg")));
    environment.insert(QStringLiteral("KORILO_LOG_DIR"), work.path());
    std::vector<double> ours, theirs;
    for (int run = 0; run < 20; ++run) {
        ours.push_back(ExecToFirstWindow(display, QStringLiteral(KORILO_PROGRAM),
                                         {QStringLiteral("LINUXTXT")}, environment));
        theirs.push_back(ExecToFirstWindow(display, QCoreApplication::applicationFilePath(),
                                           {QStringLiteral("bare-x")}, environment));
    }
    XCloseDisplay(display);
    korilo = Median(ours);
    bare = Median(theirs);
    return *std::min_element(ours.begin(), ours.end()) >= 0 &&
           *std::min_element(theirs.begin(), theirs.end()) >= 0;
}

// A bare Qt program on the display: one window, shown until the benchmark ends it.
int ShowBareWindowOnTheDisplay(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QWidget window;
    window.resize(420, 64);
    window.show();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], "bare-x") == 0)
        return ShowBareWindowOnTheDisplay(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3) {
        // As korilon's main does first; the bare peers keep the allocator as it comes and load
        // the font configuration when they first need it.
        if (qstrcmp(argv[1], "korilo") == 0) {
            PrepareHeapForStartUp();
            StartLoadingFontConfiguration();
        }
        QApplication app(argc, argv);
        return RunOnce(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    WriteRegistry(QStringLiteral(KORILO_SAMPLE_COURSE), work.path());
    Run korilo, bare, bareText;
    if (!TimeProcesses(work.path(), korilo, bare, bareText)) {
        std::fprintf(stderr, "a measured run failed\n");
        return 1;
    }
    std::printf("process start to signed-in bar: %.1f ms\n", korilo.ms);
    std::printf("bare Qt window process:         %.1f ms\n", bare.ms);
    std::printf("ratio (target <= 1.3):          %.2f\n", korilo.ms / bare.ms);
    std::printf("bare window with a line of text: %.1f ms (ratio %.2f; fonts loaded: %.1f ms)\n",
                bareText.ms, korilo.ms / bareText.ms, bareText.ms - bare.ms);
    std::printf("page faults, fewest of a run:   %ld ours, %ld bare, %ld with text\n",
                korilo.faults, bare.faults, bareText.faults);
    BenchResult(QStringLiteral("start-up to the signed-in bar (ms)"), korilo.ms, bare.ms, 1.3);
    double first = 0, bareFirst = 0;
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::printf("no X display: korilon's first window not timed (try xvfb-run -a)\n");
        return 0;
    }
    if (!TimeFirstWindows(first, bareFirst)) {
        std::fprintf(stderr, "a program showed no window\n");
        return 1;
    }
    std::printf("korilon exec to first window:   %.1f ms (median of 20)\n", first);
    std::printf("bare Qt exec to first window:   %.1f ms (median of 20)\n", bareFirst);
    std::printf("ratio (target <= 1.3):          %.2f\n", first / bareFirst);
    BenchResult(QStringLiteral("korilon exec to first window (ms)"), first, bareFirst, 1.3);
    return 0;
}
