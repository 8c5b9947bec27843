#include "session/Startup.h"

#include "common/ErrorLog.h"
#include "common/HelpContexts.h"
#include "common/Paths.h"
#include "common/ProgramFiles.h"
#include "common/ProgramWindows.h"
#include "common/RegistryFile.h"
#include "common/Services.h"
#include "common/Waits.h"
#include "course/Course.h"
#include "course/Registry.h"
#include "session/Session.h"
#include "session/SessionLabels.h"
#include "session/SignIn.h"
#include "session/TutorSession.h"
#include "tutor/Assistant.h"

#include <QCoreApplication>
#include <QDir>

QString ErrorLogDirectory()
{
    const QString explicitDir = qEnvironmentVariable("KORILO_LOG_DIR");
    if (!explicitDir.isEmpty())
        return explicitDir;
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!state.isEmpty())
        return JoinPath(state, QStringLiteral("korilo"));
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty())
        return {};
    return JoinPath(home, QStringLiteral(".local/state/korilo"));
}

bool InitGlobals(Globals& globals)
{
    globals.NL = QStringLiteral("\r\n");
    globals.Tab = QStringLiteral("\t");
    const QString logDir = ErrorLogDirectory();
    if (!logDir.isEmpty() && QDir().mkpath(logDir))
        globals.ErrorLogPath = JoinPath(logDir, QStringLiteral("KoErrors.txt"));
    else
        globals.ErrorLogPath = QStringLiteral("KoErrors.txt");
    if (globals.ProgramDir.isEmpty() && QCoreApplication::instance())
        globals.ProgramDir = QCoreApplication::applicationDirPath();
    if (globals.RegistryPath.isEmpty())
        globals.RegistryPath = RegistryFile::DefaultPath();
    return true;
}

bool ResolveCommandLineCourse(const QString& courseID, QString& courseName, QString& courseDir)
{
    courseName.clear();
    courseDir.clear();
    if (courseID.isEmpty())
        return false;
    Registry registry;
    if (!registry.SetCourseID(courseID)) {
        DebugMessage(QStringLiteral("Registry entry for course not found: ") + courseID);
        return false;
    }
    courseName = registry.CourseName();
    courseDir = registry.CoursePath();
    return true;
}

namespace {

constexpr int SplashMs = 2500;
constexpr int TutorModeHeight = 5250; // twips, the bar's remembered full height
const QString CourseDatabase = QStringLiteral("Course.mdb");

void ReadMachineSettings(Globals& globals)
{
    Registry registry;
    // What korilon is installed as, for the student directory tool.
    registry.LetApplicationPath(globals.ProgramDir);
    globals.DebugModeOn = registry.DebugMode();
    globals.PasswordKey = registry.PasswordKey();
    globals.WavePath = registry.WavePath();
}

void ShowSplashFor(StartupScreen& screen, const QString& dir)
{
    screen.ShowSplash(dir);
    // A busy wait on the tick count, without a prompt.
    qint64 deadline = Deadline(SplashMs);
    QString text;
    while (!TimedOut(deadline, 0, text)) {
        screen.KeepSplashDrawn();
        appClock().Sleep(50);
    }
    screen.CloseSplash();
}

void PlaceBar(AppBarView& bar, const ScreenFacts& facts)
{
    int width = 0, height = 0;
    bar.BarSize(width, height);
    bar.PlaceBar(facts.width - width, appGlobals().UsableScreenBottom - height, width,
                 TutorModeHeight);
}

} // namespace

bool InitApplication(const QString& commandLine, AppBarView& bar, StartupScreen& screen,
                     const ScreenFacts& facts)
{
    Globals& globals = appGlobals();
    globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    if (!InitGlobals(globals))
        return false;
    globals.UsableScreenBottom = facts.usableBottom > 0 ? facts.usableBottom : facts.height;
    bar.SetTutorMode(false);
    ReadMachineSettings(globals);
    QString courseID = commandLine;
    QString courseName;
    QString courseDir;
    ResolveCommandLineCourse(courseID, courseName, courseDir);
    if (courseDir.isEmpty() && !appDialogs().OpenCourse(courseID, courseName, courseDir))
        return false;
    for (;;) {
        globals.CourseName = courseName;
        if (DirExists(courseDir)) {
            if (FileExists(JoinPath(courseDir, CourseDatabase))) {
                ShowSplashFor(screen, courseDir);
                PlaceBar(bar, facts);
                if (!StartSession(courseID, courseDir, bar))
                    return false;
                ShowSessionLabels();
                return true;
            }
            ShowMessage(QStringLiteral("Course not found in specified directory: ") + courseDir);
        } else {
            ShowMessage(QStringLiteral("Not a valid path: ") + courseDir);
        }
        if (!appDialogs().OpenCourse(courseID, courseName, courseDir))
            return false;
    }
}

bool StartSession(const QString& courseID, const QString& coursePath, AppBarView& bar)
{
    Globals& globals = appGlobals();
    int left = 0, top = 0, height = 0;
    bar.BarGeometry(left, top, globals.SavedBarWidth, height);
    globals.StartupCourseID = courseID;
    globals.CoursePath = coursePath;
    globals.ShuttingDown = false;
    globals.BackdropWindow = 0;
    Registry registry;
    registry.LetCourseID(courseID);
    if (registry.Backdrop())
        SetBackdrop(true);
    globals.DefStudentPath = registry.DefStudentPath();
    QString dir = coursePath;
    if (!LocateFile(CourseDatabase, dir, LocateFlags::ShowNotFound))
        return false;
    if (Assistant* assistant = appAssistant()) {
        assistant->LetVerboseMessages(true);
        assistant->Request(2007, registry.CourseName());
    }
    globals.MultiUserMode = registry.MultiUser();
    bar.SetMultiUser(globals.MultiUserMode);
    if (!SignInAtStartup())
        return false;
    bar.ShowBar();
    return true;
}

void Shutdown(AppBarView& bar)
{
    Globals& globals = appGlobals();
    globals.ShuttingDown = true;
    StopTutor();
    // A lab program left running (a solution window, one the student kept open) ends with us.
    if (Course* course = appSession().CurrentCourse.get())
        course->EndPlatformPrograms();
    bar.UnloadAllForms();
    SaveSignedInWorkspace();
    if (globals.CourseOpen) {
        Registry registry;
        registry.LetBackdrop(globals.BackdropWindow != 0);
    }
    SetBackdrop(false);
}

namespace {

// A backdrop already up (another run's, one that outlived an older program) is taken over: it
// ends with this program from now on, and no second one piles up.
WindowId TakeOverBackdrop()
{
    WindowSystem& windows = appWindows();
    for (const WindowId window : windows.FindWindows(QStringLiteral("KoBackDrop"), QString())) {
        if (windows.AdoptProgram(windows.WindowProcess(window), QStringLiteral("KoBkgnd")))
            return window;
    }
    return 0;
}

} // namespace

void SetBackdrop(bool on)
{
    Globals& globals = appGlobals();
    if (!on) {
        if (globals.BackdropWindow != 0)
            appWindows().CloseWindow(globals.BackdropWindow); // its quit request
        globals.BackdropWindow = 0;
        return;
    }
    if (globals.BackdropWindow != 0)
        return;
    if (const WindowId left = TakeOverBackdrop()) {
        globals.BackdropWindow = left;
        return;
    }
    QString dir = ProgramFileDir(globals.ProgramDir, QStringLiteral("KoBkgnd"));
    if (!LocateFile(QStringLiteral("KoBkgnd"), dir,
                    LocateFlags::OfferDialog | LocateFlags::Remembered))
        return;
    qint64 process = 0;
    WindowId window = 0;
    // The backdrop ends with its owner, crash or not.
    const QStringList owner{QStringLiteral("--owner"),
                            QString::number(QCoreApplication::applicationPid())};
    if (LaunchProgram(JoinPath(dir, QStringLiteral("KoBkgnd")), owner, QStringLiteral("KoBackDrop"),
                      QString(), process, window))
        globals.BackdropWindow = window;
}

bool LocateFile(const QString& file, QString& dir, int flags)
{
    QString current = dir;
    bool rememberedTried = false;
    bool searched = false;
    for (;;) {
        const QString path = JoinPath(current, file);
        if (FileExists(path)) {
            if (searched || rememberedTried) {
                dir = current;
                if (flags & LocateFlags::Remembered)
                    Registry().LetPath(file, current);
            }
            return true;
        }
        if ((flags & LocateFlags::Remembered) && !rememberedTried) {
            rememberedTried = true;
            const QString remembered = Registry().Path(file);
            if (remembered != QLatin1String("<no entry>") && !remembered.isEmpty()) {
                current = remembered;
                continue;
            }
            current = dir;
        }
        searched = true;
        if ((flags & LocateFlags::OfferDialog) &&
            appDialogs().Locate(current, file, file, HelpContexts::LocateFile))
            continue;
        if (flags & LocateFlags::ShowNotFound)
            ShowMessage(QStringLiteral("File not found: ") + path);
        return false;
    }
}

bool DragFullWindowsOn()
{
    return false;
}
