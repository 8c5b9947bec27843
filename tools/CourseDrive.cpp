#include "CourseDrive.h"

#include "DriveChecks.h"
#include "DriveDialogs.h"
#include "common/Globals.h"
#include "common/Paths.h"
#include "common/Processes.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "course/Course.h"
#include "course/Datafile.h"
#include "course/Platform.h"
#include "course/Task.h"
#include "platforms/SaveConfirmation.h"
#include "platforms/X11WindowSystem.h"
#include "session/Session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

constexpr qint64 FileShownWaitMs = 5000;
// The gap between two looks at a window's title.
constexpr qint64 TitlePollMs = 220;

// Ends whatever is left of one started platform when it goes out of scope: the process group its
// starter gave it (the program, its private session bus and their children), and any
// descendant of the started process that left the group.
class LeftoverProcesses
{
public:
    explicit LeftoverProcesses(qint64 process)
        : m_process(process), m_group(process > 0 ? ::getpgid(pid_t(process)) : -1)
    {
    }
    ~LeftoverProcesses() { End(); }
    LeftoverProcesses(const LeftoverProcesses&) = delete;
    LeftoverProcesses& operator=(const LeftoverProcesses&) = delete;

private:
    void End()
    {
        if (m_process <= 0)
            return;
        const QList<pid_t> tree = Descendants();
        // Never our own group: the starter put the program in a session of its own.
        if (m_group > 1 && m_group != ::getpgrp())
            ::killpg(m_group, SIGKILL);
        for (const pid_t pid : tree)
            ::kill(pid, SIGKILL);
    }

    QList<pid_t> Descendants() const
    {
        QList<pid_t> found;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString& entry : entries) {
            bool numeric = false;
            const qint64 pid = entry.toLongLong(&numeric);
            if (numeric && pid != ::getpid() && IsProcessDescendant(pid, m_process))
                found.append(pid_t(pid));
        }
        return found;
    }

    qint64 m_process;
    pid_t m_group;
};

// A program that has just mapped its window may still be reading its file and let keys pass
// unread; most name the file in their title once it is open. Gives up quietly after a while, for
// programs that never do.
void WaitUntilFileShown(WindowSystem& windows, WindowId window, const QString& file)
{
    if (file.isEmpty())
        return;
    const QString name = QFileInfo(file).fileName();
    const qint64 deadline = appClock().TickCount() + FileShownWaitMs;
    while (!windows.WindowTitle(window).contains(name, Qt::CaseInsensitive) &&
           appClock().TickCount() < deadline)
        appClock().Sleep(TitlePollMs);
}

// The first of the files that the platform opens, or "".
QString FirstFileOf(const ObjectCollection<Datafile>& datafiles, const Platform& platform)
{
    for (const Datafile* datafile : datafiles) {
        if (datafile->PlatformID == platform.ID)
            return datafile->File;
    }
    return QString();
}

void SetUpGlobals(Globals& globals, const QString& scratch, const QString& courseDir,
                  qint64 windowWaitMs)
{
    globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    globals.RegistryPath = JoinPath(scratch, QStringLiteral("registry.reg"));
    globals.ErrorLogPath = JoinPath(scratch, QStringLiteral("KoErrors.txt"));
    globals.CoursePath = courseDir;
    globals.StudentPath = scratch;
    globals.IsGuest = false;
    // Internal errors come to the dialogs, which print them beside the step they belong to.
    globals.DebugModeOn = true;
    globals.LabWindowWaitMs = windowWaitMs;
}

// Opens the journal in studentDir as the session's course, as signing in does; null when it
// could not be opened.
Course* OpenAsSessionCourse(const QString& studentDir)
{
    auto course = std::make_unique<Course>();
    if (!course->Init(studentDir, QString()))
        return nullptr;
    appSession().CurrentCourse = std::move(course);
    return appSession().CurrentCourse.get();
}

void PrintPrompts(QTextStream& stream, const QStringList& prompts)
{
    for (const QString& prompt : prompts)
        stream << "    " << prompt << '\n';
}

} // namespace

int CourseDrive::Run(const QString& database, qint64 windowWaitMs, QTextStream& out,
                     QTextStream& err)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    std::unique_ptr<X11WindowSystem> windows = X11WindowSystem::Open();
    if (!windows) {
        err << "korilo-course check --drive: cannot open the X display \"" << display << "\"\n";
        return 1;
    }
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/korilo-drive-XXXXXX"));
    const QString journal = scratch.filePath(QStringLiteral("Journal.mdb"));
    if (!scratch.isValid() || !QFile::copy(database, journal)) {
        err << "korilo-course check --drive: cannot make a scratch copy of the course in "
            << QDir::tempPath() << '\n';
        return 1;
    }
    Globals globals;
    DriveDialogs dialogs;
    SystemClock clock;
    SetUpGlobals(globals, scratch.path(), QFileInfo(database).absolutePath(), windowWaitMs);
    Services services(globals, dialogs, clock);
    services.SetWindowSystem(*windows);

    out << "driving the labs on display " << display << '\n';
    Course* course = OpenAsSessionCourse(scratch.path());
    PrintPrompts(out, dialogs.TakePrompts());
    if (!course) {
        out.flush();
        err << "korilo-course check --drive: the course could not be opened as a journal\n";
        return 1;
    }
    CourseDrive drive(dialogs, *windows, out);
    drive.DriveTree(*course, *course);
    out << drive.Summary() << '\n';
    out.flush();
    return drive.Passed() ? 0 : 1;
}

CourseDrive::CourseDrive(DriveDialogs& dialogs, WindowSystem& windows, QTextStream& out)
    : m_dialogs(dialogs), m_windows(windows), m_out(out)
{
}

void CourseDrive::DriveTree(Course& course, CourseObject& object)
{
    if (object.ObjType() == ObjectType::Task) {
        DriveTask(course, static_cast<Task&>(object));
        return;
    }
    const ObjectCollection<CourseObject>& loaded = course.GetChildren(&object);
    const QList<CourseObject*> children(loaded.begin(), loaded.end());
    for (CourseObject* child : children)
        DriveTree(course, *child);
}

QString CourseDrive::Summary() const
{
    return QStringLiteral("drive: %1 %2, %3 %4, %5 failed")
        .arg(m_tasks)
        .arg(m_tasks == 1 ? QStringLiteral("task") : QStringLiteral("tasks"))
        .arg(m_runs)
        .arg(m_runs == 1 ? QStringLiteral("platform run") : QStringLiteral("platform runs"))
        .arg(m_failures);
}

void CourseDrive::DriveTask(Course& course, Task& task)
{
    ++m_tasks;
    const QString label =
        course.TaskDir(task.ID) + QStringLiteral(" \"") + task.Name + QLatin1Char('"');
    if (task.Platforms.IsEmpty()) {
        m_out << label << ": no platforms in its lab\n";
        PrintPrompts(m_out, m_dialogs.TakePrompts());
        CheckLab(course, task, label);
        return;
    }
    // As a lab starts: no platform counts as in use, and the task's lab tree is in place.
    course.ResetPlatforms();
    const bool copied = course.CopyTaskFiles(task.ID);
    const QString labPath = copied ? course.StudentTaskPath(task.ID) : QString();
    bool labDriven = copied;
    for (Platform* platform : task.Platforms) {
        Result result;
        if (labPath.isEmpty())
            result.failure = QStringLiteral("the task's lab files could not be copied");
        else
            result = DriveInstance(task, *platform, labPath, true);
        Report(label + QStringLiteral(" / ") + platform->Name, result);
        labDriven = labDriven && result.failure.isEmpty();
    }
    // A lab that failed is reported; its solution and checks would only fail after it.
    if (!labDriven)
        return;
    DriveSolutions(course, task, label);
    CheckLab(course, task, label);
}

void CourseDrive::DriveSolutions(Course& course, Task& task, const QString& label)
{
    if (task.AnswerPlatforms.IsEmpty())
        return;
    const QString answerPath = course.AnswerPath(task.ID);
    course.ResetPlatforms();
    for (Platform* platform : task.AnswerPlatforms)
        Report(label + QStringLiteral(" / ") + platform->Name + QStringLiteral(" (solution)"),
               DriveInstance(task, *platform, answerPath, false));
}

void CourseDrive::CheckLab(Course& course, Task& task, const QString& label)
{
    QList<LabCheck> checks;
    if (!DriveChecks::Load(course, task, checks) || checks.isEmpty())
        return;
    Result result;
    if (!course.CopyTaskFiles(task.ID)) {
        result.failure = QStringLiteral("the task's lab files could not be copied");
    } else {
        QString passed;
        result.failure =
            DriveChecks::Run(course, task, checks, course.StudentTaskPath(task.ID), passed);
        if (result.failure.isEmpty())
            result.done.append(passed);
    }
    Report(label + QStringLiteral(" / checks"), result, false);
}

// The lab's instance is saved in place, then closed; the solution's opens on the course's own
// answer files and is only closed.
CourseDrive::Result CourseDrive::DriveInstance(Task& task, Platform& platform, const QString& path,
                                               bool lab)
{
    Result result;
    if (platform.KeepsWayland()) {
        // Started in the desktop's Wayland session, its window is out of any X11 call's reach:
        // a student works such a lab by hand, as the notice says.
        result.done.append(QStringLiteral("not driven: it keeps the native Wayland session, where "
                                          "its window cannot be found, saved or closed"));
        return result;
    }
    const ObjectCollection<Datafile>& datafiles = lab ? task.Datafiles : task.AnswerDatafiles;
    QElapsedTimer timer;
    timer.start();
    const bool launched = platform.Launch(datafiles, task.ID, path, lab);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const LeftoverProcesses leftovers(lab ? platform.TaskProcess() : platform.AnswerProcess());
    if (!launched) {
        result.failure = QStringLiteral("the platform could not be started");
        return result;
    }
    const WindowId window = lab ? platform.hMain : platform.hAnswerMain;
    if (window == 0) {
        result.failure = WindowNotFound(platform);
        return result;
    }
    result.done.append(QStringLiteral("window found in %1 s").arg(seconds, 0, 'f', 2));
    WaitUntilFileShown(m_windows, window, FirstFileOf(datafiles, platform));
    if (!lab || SaveInPlace(platform, result))
        CloseWithQuitKeys(platform, result);
    return result;
}

QString CourseDrive::WindowNotFound(const Platform& platform) const
{
    if (m_dialogs.AskedToLocate())
        return QStringLiteral("program not found: ") +
               JoinPath(platform.ProgramDir(), platform.File);
    if (!platform.ClassMain().isEmpty())
        return QStringLiteral("window not found (class ") + platform.ClassMain() + QLatin1Char(')');
    if (!platform.AppTitle().isEmpty())
        return QStringLiteral("window not found (title ") + platform.AppTitle() + QLatin1Char(')');
    return QStringLiteral("window not found (the platform names no window class or title)");
}

bool CourseDrive::SaveInPlace(Platform& platform, Result& result)
{
    if (platform.SaveKeys.isEmpty()) {
        result.done.append(QStringLiteral("no save keys"));
        return true;
    }
    const WindowId window = platform.hMain;
    // The same confirmation a student's lab ends with: the files on disk, not the window, tell.
    const SaveConfirmation confirmation(platform.TaskFiles());
    const bool sent =
        SendPlatformKeys(platform.TaskProcess(), window, platform.Name, platform.SaveKeys, true);
    const QList<SaveConfirmation::Unsaved> unsaved = confirmation.Confirm(window, platform.Name);
    // Saving in place never asks anything; a dialog such as "Save As" means the keys are not Save.
    if (!m_windows.WindowExists(window))
        result.failure = sent ? QStringLiteral("window closed after the save keys")
                              : QStringLiteral("window closed before the save keys were sent");
    else if (!m_windows.WindowEnabled(window))
        result.failure = sent ? QStringLiteral("save keys opened a dialog")
                              : QStringLiteral("a dialog was open, so the save keys were not sent");
    else if (!sent)
        result.failure = QStringLiteral("the save keys could not be sent");
    else if (!unsaved.isEmpty())
        result.failure = QFileInfo(unsaved.front().file).fileName() +
                         QStringLiteral(" was not saved: ") + unsaved.front().reason;
    else
        // Untouched files need not be written: holding what they held, with nothing that would
        // have kept a save from landing, they count as saved, as in a student's lab.
        result.done.append(QStringLiteral("saved"));
    return result.failure.isEmpty();
}

bool CourseDrive::CloseWithQuitKeys(Platform& platform, Result& result)
{
    // Asked again when it does not go, as a student's lab does; the author is "asked" to close it
    // and declines, which ends it.
    platform.ShutDown();
    if (platform.ClosedWhenAsked()) {
        result.done.append(QStringLiteral("closed"));
        return true;
    }
    result.failure = platform.QuitKeys.isEmpty()
                         ? QStringLiteral("window still open after the close request")
                         : QStringLiteral("window still open after the quit keys");
    return false;
}

void CourseDrive::Report(const QString& label, const Result& result, bool platformRun)
{
    if (platformRun)
        ++m_runs;
    QString line = label + QStringLiteral(": ") + result.done.join(QStringLiteral(", "));
    if (!result.failure.isEmpty()) {
        ++m_failures;
        line += (result.done.isEmpty() ? QString() : QStringLiteral(", ")) +
                QStringLiteral("FAILED: ") + result.failure;
    }
    m_out << line << '\n';
    PrintPrompts(m_out, m_dialogs.TakePrompts());
    m_out.flush();
}
