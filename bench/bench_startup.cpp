// Start-up on the sample course up to the signed-in bar (the guest, demo mode), against a bare
// Qt Widgets program showing one window. Splash and holds run on a fake clock and the assistant
// answers at once, so the figures are the program's own work. Target ratio: at most 1.5.
#include "BenchSupport.h"
#include "FakeProgramStarter.h"
#include "FakeSound.h"
#include "RecordingAssistantWindow.h"
#include "common/FakeClock.h"
#include "common/RegistryFile.h"
#include "common/Services.h"
#include "session/Session.h"
#include "tutor/Assistant.h"
#include "workspace/AppBar.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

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

double BareWindow()
{
    QElapsedTimer timer;
    timer.start();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(420, 64);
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

// One measured run in a process of its own, so that starting the process and Qt counts too.
int RunOnce(const QString& mode)
{
    QTemporaryDir work;
    if (mode == QLatin1String("bare"))
        return BareWindow() >= 0 ? 0 : 1;
    const QString courseDir = QStringLiteral(KORILO_SAMPLE_COURSE);
    WriteRegistry(courseDir, work.path());
    qputenv("KORILO_LOG_DIR", QFile::encodeName(work.path()));
    return KoriloStartUp(work.path()) >= 0 ? 0 : 1;
}

double TimeProcess(const QString& mode)
{
    double best = 1e9;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {mode});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2) {
        QApplication app(argc, argv);
        return RunOnce(QString::fromLocal8Bit(argv[1]));
    }
    QCoreApplication app(argc, argv);
    const double korilo = TimeProcess(QStringLiteral("korilo"));
    const double bare = TimeProcess(QStringLiteral("bare"));
    if (korilo < 0 || bare < 0) {
        std::fprintf(stderr, "a measured run failed\n");
        return 1;
    }
    std::printf("process start to signed-in bar: %.1f ms\n", korilo);
    std::printf("bare Qt window process:         %.1f ms\n", bare);
    std::printf("ratio (target <= 1.5):          %.2f\n", korilo / bare);
    return 0;
}
