#include "course/Platform.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/ErrorNumbers.h"
#include "common/HelpContexts.h"
#include "common/Paths.h"
#include "common/Processes.h"
#include "common/Services.h"
#include "common/TextLists.h"
#include "common/Waits.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Datafile.h"
#include "course/LabStudent.h"
#include "course/RecordSet.h"
#include "course/Registry.h"
#include "platforms/KeyNotation.h"

#include <algorithm>
#include <utility>

namespace {

constexpr qint64 WindowWait = 45000;
constexpr qint64 PollPause = 220;
constexpr qint64 KeyPause = 220;
constexpr int TitleLength = 99;
// How long a program may take to go after it was asked to close.
constexpr qint64 QuitWait = 4000;

bool IsMissingFileError(int error)
{
    return error == Err::FileNotFound || error == Err::PathNotFound;
}

// "a", "a and b", "a, b and c".
QString FileListText(const QStringList& files)
{
    if (files.size() == 1)
        return files.front();
    return files.mid(0, files.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           files.back();
}

QString LaunchInstructions(const QStringList& files, const QString& labPath)
{
    if (files.isEmpty())
        return QStringLiteral("save any files you create in ") + labPath + QLatin1Char('.');
    return QStringLiteral("open ") + FileListText(files) + QStringLiteral(" in ") + labPath +
           QLatin1Char('.');
}

// The instructions for a lab the student works by hand: which files to open and where to save.
QString HandWorkInstructions(const QStringList& files, const QString& labPath)
{
    QString text = LaunchInstructions(files, labPath);
    if (!files.isEmpty())
        text += QStringLiteral("  Save your work in ") + labPath + QLatin1Char('.');
    return text;
}

QString BusyQuestion(const QString& name)
{
    return name + QStringLiteral(" is currently unable to respond to commands.  Please close any "
                                 "dialog boxes that are up.");
}

QString StillOpenQuestion(const QString& name)
{
    return name + QStringLiteral(" did not close when asked.  Please close ") + name +
           QStringLiteral(" yourself (answer its questions, if it asks any), then choose Retry.  "
                          "Cancel ends ") +
           name + QStringLiteral(" at once, and anything not saved in it is lost.");
}

bool WaitUntilGone(WindowId window, qint64 ms)
{
    WindowSystem& windows = appWindows();
    Clock& clock = appClock();
    const qint64 deadline = clock.TickCount() + ms;
    while (windows.WindowExists(window)) {
        const qint64 left = deadline - clock.TickCount();
        if (left <= 0)
            return false;
        windows.WaitForWindowChange(std::min(left, PollPause));
    }
    return true;
}

// Waits while a modal dialog of the window's program is open; false when the student gave up or
// the window went away meanwhile.
bool WaitUntilEnabled(const QString& name, WindowId window)
{
    WindowSystem& windows = appWindows();
    while (!windows.WindowEnabled(window)) {
        if (ShowQuestion(BusyQuestion(name), MsgBox::RetryCancel) == MsgBox::Cancel)
            return false;
        if (!windows.WindowExists(window))
            return false;
    }
    return true;
}

WindowId ProcessWindow(qint64 process)
{
    WindowSystem& windows = appWindows();
    for (const WindowId window : windows.FindWindows(QString(), QString())) {
        if (windows.IsProcessOrDescendant(windows.WindowProcess(window), process))
            return window;
    }
    return 0;
}

bool FocusIsWithProcess(qint64 process)
{
    WindowSystem& windows = appWindows();
    return windows.IsProcessOrDescendant(windows.FocusedProcess(), process);
}

// Keys go to whatever window has the focus; typed into another program they could destroy its
// data, so each item waits until the platform's own window has it. A focus that cannot be proven
// (a pointer-root focus, say) counts as someone else's.
bool EnsureFocus(qint64 process, WindowId target, const QString& name, bool* focusRefused)
{
    if (FocusIsWithProcess(process))
        return true;
    if (target != 0 && appWindows().ActivateWindow(target) && FocusIsWithProcess(process))
        return true;
    if (focusRefused)
        *focusRefused = true;
    ShowMessage(QStringLiteral("Unable to bring ") + name +
                QStringLiteral(" to the front, so no keys were sent to it."));
    return false;
}

// The value an item names ("{V2}" names the second), 0 when it names none.
std::optional<int> ValueReference(const QString& item)
{
    if (item.size() <= 3 || !item.startsWith(QLatin1String("{V"), Qt::CaseInsensitive))
        return std::nullopt;
    int n = 0;
    for (qsizetype i = 2; i < item.size() && item.at(i).isDigit() && n < 100000; ++i)
        n = n * 10 + item.at(i).digitValue();
    return n;
}

bool StrokesForItem(const QString& item, const QStringList& values, QList<KeyStroke>& strokes)
{
    if (const std::optional<int> value = ValueReference(item)) {
        if (*value < 1 || *value > values.size()) {
            DebugMessage(QStringLiteral("Unknown send keys variable: ") + QString::number(*value));
            return false;
        }
        strokes = TextKeyStrokes(values.at(*value - 1));
        return true;
    }
    QString error;
    if (!ParseKeyNotation(item, strokes, error)) {
        DebugMessage(error);
        return false;
    }
    return true;
}

bool SendStrokes(const QList<KeyStroke>& strokes, WindowId target, const QString& name,
                 const QString& item)
{
    WindowSystem& windows = appWindows();
    for (const KeyStroke& stroke : strokes) {
        if (!windows.SendKey(stroke.keysym, stroke.modifiers)) {
            DebugMessage(QStringLiteral("Unable to type the key item \"") + item +
                         QStringLiteral("\" into ") + name);
            return false;
        }
    }
    windows.WaitUntilProcessed(target);
    return true;
}

} // namespace

bool Platform::StudentStartsLabs() const
{
    // Without a signed-in student (a course author's self-test) the platforms always start.
    const LabStudent* student = Owner ? Owner->WorkingStudent : nullptr;
    return !student || student->StartsLabPrograms();
}

bool Platform::Init(const RecordSet& row)
{
    // A row that lacks a column of the layout cannot describe a platform: refuse it.
    for (const char* column : {"ID", "Name", "File", "DefPath", "ClassMain", "AppTitle", "IsMDI",
                               "OpenKeys", "CloseKeys", "SaveKeys", "QuitKeys", "Special"}) {
        QVariant value;
        if (const int error = row.Value(QString::fromLatin1(column), value); error != 0) {
            DebugError(error, QStringLiteral("Platform.") + QString::fromLatin1(column));
            return false;
        }
    }
    Name = GetStrField(row, QStringLiteral("Name"));
    ID = GetLongField(row, QStringLiteral("ID"));
    File = GetStrField(row, QStringLiteral("File"));
    OpenKeys = GetStrField(row, QStringLiteral("OpenKeys"));
    CloseKeys = GetStrField(row, QStringLiteral("CloseKeys"));
    SaveKeys = GetStrField(row, QStringLiteral("SaveKeys"));
    QuitKeys = GetStrField(row, QStringLiteral("QuitKeys"));
    m_classMain = GetStrField(row, QStringLiteral("ClassMain"));
    m_appTitle = GetStrField(row, QStringLiteral("AppTitle"));
    m_isMDI = GetBoolField(row, QStringLiteral("IsMDI"));
    {
        Registry registry;
        m_programDir = registry.Path(Name);
    }
    if (m_programDir == QLatin1String("<no entry>"))
        m_programDir = GetStrField(row, QStringLiteral("DefPath"));
    hMain = hAnswerMain = 0;
    m_taskProcess = m_answerProcess = 0;
    m_regOleApp = m_taskDir = m_sessionBus = m_wayland = false;
    ApplySpecial(GetStrField(row, QStringLiteral("Special")));
    return true;
}

QString Platform::KeyStringProblem() const
{
    const std::pair<const char*, const QString*> keyStrings[] = {{"OpenKeys", &OpenKeys},
                                                                 {"CloseKeys", &CloseKeys},
                                                                 {"SaveKeys", &SaveKeys},
                                                                 {"QuitKeys", &QuitKeys}};
    for (const auto& [column, keys] : keyStrings) {
        const QString problem = ::KeyStringProblem(*keys);
        if (!problem.isEmpty())
            return QStringLiteral("The platform ") + Name +
                   QStringLiteral(" has a key string the program refuses, ") +
                   QString::fromLatin1(column) + QStringLiteral(": ") + problem + QLatin1Char('.') +
                   appGlobals().NL +
                   QStringLiteral("Please ask the course author to correct the course.");
    }
    return {};
}

void Platform::ApplySpecial(const QString& special)
{
    const QChar comma = QLatin1Char(',');
    for (int n = 1; n <= CountFields(special, comma); ++n) {
        const QString item = GetField(special, comma, n);
        if (item.compare(QLatin1String("RegOLEApp"), Qt::CaseInsensitive) == 0)
            m_regOleApp = true;
        else if (item.compare(QLatin1String("TaskDir"), Qt::CaseInsensitive) == 0)
            m_taskDir = true;
        else if (item.compare(QLatin1String("SessionBus"), Qt::CaseInsensitive) == 0)
            m_sessionBus = true;
        else if (item.compare(QLatin1String("Wayland"), Qt::CaseInsensitive) == 0)
            m_wayland = true;
        else
            DebugMessage(QStringLiteral("Unknown special instruction: ") + item);
    }
}

bool Platform::Launch(const ObjectCollection<Datafile>& datafiles, qint32 taskID,
                      const QString& labPath, bool task)
{
    QString runDir = m_taskDir ? labPath : m_programDir;
    if (!MakePath(labPath))
        return false;
    // Worked out once: the guest's copies are made afresh, and a second pass would replace them
    // under the running program.
    const QStringList files = LaunchFiles(datafiles, taskID, task);
    qint64 process = 0;
    WindowId window = 0;
    Notice notice = Notice::StartIt;
    if (StudentStartsLabs() && !CanStartHere()) {
        notice = Notice::CannotStartHere;
    } else if (StudentStartsLabs()) {
        const StartOutcome outcome = StartInstance(runDir, labPath, files, process);
        if (outcome == StartOutcome::Failed)
            return false;
        if (outcome == StartOutcome::Started) {
            m_programDir = runDir;
            window = RunsNatively() ? 0 : WaitForMainWindow(process);
            notice = RunsNatively() ? Notice::StartedUnseen : Notice::WindowNotFound;
        }
    }
    if (window == 0)
        ShowLaunchNotice(notice, runDir, labPath, files);
    InUse = -1;
    if (process != 0)
        m_running.append({process, ProcessStartTime(process)});
    if (task) {
        m_taskFiles.clear();
        for (const QString& file : files)
            m_taskFiles.append(JoinPath(labPath, file));
    }
    const Instance instance = task ? TaskInstance() : AnswerInstance();
    instance.process = process;
    instance.window = window;
    // A program whose window was lost is still ours to close; one we cannot see at all is the
    // student's, as one the student was told to start.
    instance.startedByStudent = window == 0 && notice != Notice::WindowNotFound;
    instance.focusRefused = false;
    if (m_regOleApp) {
        if (window == 0)
            Close(false);
        else
            WaitForRegistration(window);
    }
    return true;
}

bool Platform::RunsNatively() const
{
    return m_wayland && WaylandSessionPresent();
}

bool Platform::CanStartHere() const
{
    return RunsNatively() || appWindows().SeesWindows();
}

QStringList Platform::LaunchFiles(const ObjectCollection<Datafile>& datafiles, qint32 taskID,
                                  bool task) const
{
    QStringList files;
    for (Datafile* datafile : datafiles) {
        if (datafile->PlatformID != ID)
            continue;
        if (!task || datafile->GetFile(taskID))
            files.append(datafile->File);
    }
    return files;
}

QString Platform::ProgramPath(const QString& runDir) const
{
    return JoinPath(runDir, File);
}

Platform::StartOutcome Platform::StartInstance(QString& runDir, const QString& labPath,
                                               const QStringList& files, qint64& process)
{
    for (;;) {
        int error = 0;
        process = StartProgram(ProgramPath(runDir), files, labPath, error);
        if (process != 0) {
            if (runDir != m_programDir && !m_taskDir) {
                Registry registry;
                registry.LetPath(Name, runDir);
            }
            return StartOutcome::Started;
        }
        if (!IsMissingFileError(error)) {
            DebugError(error, ProgramPath(runDir));
            return StartOutcome::Failed;
        }
        if (m_taskDir) {
            DebugMessage(QStringLiteral("File ") + File +
                         QStringLiteral(" was not found in task directory: ") + runDir);
            return StartOutcome::Failed;
        }
        if (!appDialogs().Locate(runDir, File, Name, HelpContexts::LocateFile))
            return StartOutcome::Cancelled;
    }
}

qint64 Platform::StartProgram(const QString& program, const QStringList& files,
                              const QString& labPath, int& error) const
{
    // Single-instance programs hand their files to a copy already running on the same session
    // bus and exit, so no window of this instance would ever appear.
    StartOptions options;
    options.privateBus = !m_sessionBus;
    options.nativeSession = RunsNatively();
    return appWindows().StartProgram(program, files, labPath, options, error);
}

WindowId Platform::FindMainWindow(qint64 process) const
{
    WindowSystem& windows = appWindows();
    if (!m_classMain.isEmpty()) {
        for (const WindowId window : windows.FindWindows(m_classMain, QString())) {
            if (windows.IsProcessOrDescendant(windows.WindowProcess(window), process))
                return window;
        }
        return 0;
    }
    if (m_appTitle.isEmpty())
        return 0;
    for (const WindowId window : windows.FindWindows(QString(), QString())) {
        if (!windows.IsProcessOrDescendant(windows.WindowProcess(window), process))
            continue;
        if (windows.WindowTitle(window).left(TitleLength).contains(m_appTitle, Qt::CaseInsensitive))
            return window;
    }
    return 0;
}

WindowId Platform::WaitForMainWindow(qint64 process)
{
    const qint64 wait = appGlobals().LabWindowWaitMs;
    qint64 deadline = Deadline(wait);
    for (;;) {
        if (const WindowId window = FindMainWindow(process))
            return window;
        if (TimedOut(deadline, wait, QStringLiteral("Timed out launching ") + Name))
            return 0;
        appWindows().WaitForWindowChange(PollPause);
    }
}

void Platform::ShowLaunchNotice(Notice notice, const QString& runDir, const QString& labPath,
                                const QStringList& files)
{
    const QString program = m_taskDir ? ProgramPath(runDir) : File;
    QString text;
    switch (notice) {
    case Notice::StartIt:
        text = QStringLiteral("Launch ") + program + QStringLiteral(" and ") +
               LaunchInstructions(files, labPath);
        break;
    case Notice::CannotStartHere:
        text = Name +
               QStringLiteral(" could not be started in this session: there is no X display to "
                              "show its window on.  Start ") +
               program + QStringLiteral(" yourself and ") + HandWorkInstructions(files, labPath);
        break;
    case Notice::WindowNotFound:
        text = Name + QStringLiteral(" was started, but its window could not be found.  In ") +
               Name + QStringLiteral(", ") + HandWorkInstructions(files, labPath) +
               QStringLiteral("  ") + Name + QStringLiteral(" is closed when the lab ends.");
        break;
    case Notice::StartedUnseen:
        text = Name +
               QStringLiteral(" was started in a window of its own that this program cannot "
                              "control.  In ") +
               Name + QStringLiteral(", ") + HandWorkInstructions(files, labPath) +
               QStringLiteral("  Close ") + Name + QStringLiteral(" yourself when you are done.");
        break;
    }
    appDialogs().ShowNotice(text);
}

void Platform::WaitForRegistration(WindowId window)
{
    WindowSystem& windows = appWindows();
    qint64 deadline = Deadline(WindowWait);
    while (windows.WindowExists(window)) {
        Close(false);
        if (TimedOut(deadline, WindowWait, QStringLiteral("Timed out shutting down ") + Name))
            return;
        if (windows.WindowExists(window))
            appClock().Sleep(PollPause);
    }
}

QList<SaveConfirmation::Unsaved> Platform::Save()
{
    // The solution instance shows the course's own answer files: saving it would write into them.
    if (!CanSave())
        return {};
    const SaveConfirmation confirmation(m_taskFiles);
    SendPlatformKeys(m_taskProcess, hMain, Name, SaveKeys, false, {}, &m_taskFocusRefused);
    return confirmation.Confirm(hMain, Name);
}

bool Platform::CanSave()
{
    if (m_taskProcess == 0 || m_taskStartedByStudent || SaveKeys.isEmpty())
        return false;
    return hMain == 0 || appWindows().WindowExists(hMain);
}

void Platform::ShutDown()
{
    Close(true);
}

void Platform::Close(bool waitForWindows)
{
    if (!InUse)
        return;
    // An instance the student was told to start is the student's to end; the other one still
    // closes, whoever started this one.
    if (m_taskStartedByStudent || m_answerStartedByStudent)
        appDialogs().ShowNotice(QStringLiteral("You may now shut down any instances of ") + Name);
    const WindowId taskWindow = m_taskStartedByStudent ? 0 : CloseInstance(TaskInstance());
    const WindowId answerWindow = m_answerStartedByStudent ? 0 : CloseInstance(AnswerInstance());
    m_closedWhenAsked = true;
    if (waitForWindows) {
        // Both were asked before either is waited for, so they close side by side.
        const bool taskClosed = WaitUntilClosed(m_taskProcess, taskWindow, m_taskFocusRefused);
        const bool answerClosed =
            WaitUntilClosed(m_answerProcess, answerWindow, m_answerFocusRefused);
        m_closedWhenAsked = taskClosed && answerClosed;
    }
    InUse = 0;
    m_taskProcess = m_answerProcess = 0;
    m_taskStartedByStudent = m_answerStartedByStudent = false;
}

WindowId Platform::CloseInstance(const Instance& instance)
{
    const qint64 process = instance.process;
    if (process == 0)
        return 0;
    // A window not found at the start may have come up since; without one, nothing but the
    // process itself is left to end.
    WindowId window = instance.window;
    if (window == 0 || !appWindows().WindowExists(window))
        window = FindMainWindow(process);
    if (window == 0)
        window = ProcessWindow(process);
    if (window == 0) {
        appWindows().EndProgram(process);
        Forget(process);
        return 0;
    }
    RequestClose(process, window, instance.focusRefused);
    return window;
}

bool Platform::RequestClose(qint64 process, WindowId window, bool& focusRefused)
{
    if (!QuitKeys.isEmpty() &&
        SendPlatformKeys(process, window, Name, QuitKeys, false, {}, &focusRefused))
        return true;
    // Closing through the window needs no focus, so a window manager that would not hand the
    // focus on still lets the program end (asking about unsaved work itself).
    if (QuitKeys.isEmpty() || focusRefused)
        return ClosePlatformWindow(Name, window);
    return false;
}

bool Platform::WaitUntilClosed(qint64 process, WindowId window, bool& focusRefused)
{
    if (window == 0)
        return true;
    WindowSystem& windows = appWindows();
    bool byItself = WaitUntilGone(window, QuitWait);
    // A program busy loading or saving may let a quit pass unread: it is asked once more, unless
    // a dialog of its own (its "Save changes?") is waiting for the student.
    if (!byItself && windows.WindowEnabled(window)) {
        RequestClose(process, window, focusRefused);
        byItself = WaitUntilGone(window, QuitWait);
    }
    while (!byItself && windows.WindowExists(window)) {
        if (ShowQuestion(StillOpenQuestion(Name), MsgBox::RetryCancel) == MsgBox::Cancel) {
            windows.EndProgram(process);
            break;
        }
        WaitUntilGone(window, QuitWait);
    }
    Forget(process);
    return byItself;
}

void Platform::Forget(qint64 process)
{
    m_running.removeIf([process](const auto& started) { return started.first == process; });
}

void Platform::EndPrograms()
{
    for (const auto& [process, started] : std::exchange(m_running, {})) {
        if (ProcessStartTime(process) == started)
            appWindows().EndProgram(process);
    }
    InUse = 0;
    m_taskProcess = m_answerProcess = 0;
    hMain = hAnswerMain = 0;
}

void Platform::Minimize()
{
    WindowSystem& windows = appWindows();
    for (const WindowId window : {hMain, hAnswerMain}) {
        if (window != 0)
            windows.MinimizeWindow(window);
    }
}

void Platform::Unminimize()
{
    WindowSystem& windows = appWindows();
    for (const WindowId window : {hMain, hAnswerMain}) {
        if (window != 0 && windows.WindowMinimized(window))
            windows.RestoreWindow(window);
    }
}

bool SendPlatformKeys(qint64 process, WindowId window, const QString& name, const QString& keys,
                      bool stay, const QStringList& values, bool* focusRefused)
{
    // Told once: the same window manager will not hand the focus on for the next key string.
    if (focusRefused && *focusRefused)
        return false;
    WindowSystem& windows = appWindows();
    if (window > 0) {
        if (!windows.WindowExists(window) || !WaitUntilEnabled(name, window))
            return false;
    }
    const WindowId target = window > 0 ? window : ProcessWindow(process);
    if (target != 0)
        windows.ActivateWindow(target);
    for (qsizetype start = 0; start < keys.size();) {
        qsizetype comma = keys.indexOf(QLatin1Char(','), start);
        if (comma < 0)
            comma = keys.size();
        const QString item = keys.mid(start, comma - start);
        start = comma + 1;
        QList<KeyStroke> strokes;
        if (!StrokesForItem(item, values, strokes))
            return false;
        if (!strokes.isEmpty()) {
            if (!EnsureFocus(process, target, name, focusRefused) ||
                !SendStrokes(strokes, target, name, item))
                return false;
        }
        appClock().Sleep(KeyPause);
    }
    if (!stay && appGlobals().ActivateAppBar)
        appGlobals().ActivateAppBar();
    return true;
}

bool ClosePlatformWindow(const QString& name, WindowId window)
{
    WindowSystem& windows = appWindows();
    if (window == 0 || !windows.WindowExists(window))
        return true;
    if (!WaitUntilEnabled(name, window))
        return !windows.WindowExists(window);
    windows.CloseWindow(window);
    windows.WaitUntilProcessed(window);
    return true;
}
