#pragma once

#include "common/ProgressBox.h"

#include <QList>
#include <QString>
#include <optional>

class CourseObject;
struct LabCheckResult;
class PathInfoEntry;
class PreferencesEntry;
class Syllabus;

// The three choices of "Reset Options", all on when a reset starts.
struct ResetChoices
{
    bool markNotDone = true;
    bool removeAnswers = true;
    bool restoreLabFiles = true;
};

// The three ways on from the "Lab Check" window.
enum class LabCheckChoice {
    BackToLab,    // the lab opens again on the student's files
    DoneAnyway,   // the task goes on as if every check had passed
    ShowSolution, // the lab solution opens, and the lab again beside it
};

// What a message box is for; decides its look and lets tests tell prompts apart.
enum class PromptKind {
    Message,  // ShowMessage: OK only, titled with the program title
    Question, // ShowQuestion: the caller's buttons
    Error,    // ErrorMessage: OK only, titled "Error Message"
    Debug,    // a debug report shown in debug mode
};

// Button sets of a message box: the low four bits pick the buttons, 256 and 512 the default.
namespace MsgBox {
constexpr int OkOnly = 0;
constexpr int OkCancel = 1;
constexpr int AbortRetryIgnore = 2;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int RetryCancel = 5;
constexpr int RecycleDeleteLeave = 8; // the choices for a student's files
constexpr int DeleteLeave = 9;
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;

constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
constexpr int RecycleBin = 8;
constexpr int Delete = 9;
constexpr int Leave = 10;
// The answer that risks nothing, for a box nobody is there to answer: Cancel, Abort, No or
// Leave where the box offers it, else OK.
int CautiousAnswer(int buttons);
} // namespace MsgBox

// What FileDialog shows.
namespace FileAction {
constexpr int Open = 1;
constexpr int Save = 2;
} // namespace FileAction

// The lines a "Lab Check" report reads as text: a heading, then one line per check, "passed: " or
// "failed: ", what it checks, " - " and the reason the student is shown.
QString LabCheckReportText(const QString& taskName, const QList<LabCheckResult>& results);

// The one door from the program's logic to the user. Every message box and every dialog window
// is reached through a member here: the Qt implementation shows the real windows, the test one
// answers from a script and keeps a transcript. Each dialog window gets its own launcher member,
// taking the window's inputs and handing back its outputs.
//
// The request box, the notice, the progress box and the file dialogs behave the same whatever
// shows them, so that behaviour lives here; an implementation supplies only the windows.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual void ResetMousePointer() = 0;

    // A modal message box; gives the code of the button pressed (MsgBox::Ok ... MsgBox::Leave).
    virtual int MessageBox(PromptKind kind, const QString& title, const QString& text,
                           int buttons) = 0;

    // The "Locate File" window: asks where a file or directory is. location is the proposal on
    // the way in and the user's answer on OK; false when cancelled.
    virtual bool Locate(QString& location, const QString& fileName, const QString& description,
                        int helpContext) = 0;

    // The "Open Course" window: a registered course to open, its name and directory; false when
    // cancelled.
    virtual bool OpenCourse(QString& courseID, QString& courseName, QString& courseDir) = 0;

    // The one-line prompt window: the answer on OK (scrambled in password mode), false when
    // cancelled. maxLength 0 means no limit.
    virtual bool Ask(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
                     const QString& initial, QString& answer) = 0;

    // The student roster window; returns when it is closed.
    virtual void Roster() = 0;
    // "New Student": the proposed text (may be empty) and whether the welcome panel shows; on OK
    // the new student's ID, full name, first name, directory and whether a journal already in
    // that directory is to be replaced (false: reused).
    virtual bool NewStudent(const QString& proposed, bool showWelcome, QString& studentID,
                            QString& fullName, QString& firstName, QString& directory,
                            bool& overwrite) = 0;
    // "Student Info": the names and directory of a student, handed back changed on OK.
    virtual bool EditStudent(const QString& studentID, QString& fullName, QString& firstName,
                             QString& directory) = 0;
    // "Set Password": the new password, scrambled, on OK ("" for none).
    virtual bool NewPassword(QString& sePassword) = 0;
    // The login window, in its start-up look or the plain one: the proposed ID in (may be
    // empty); the ID typed and the password, scrambled, on OK.
    virtual bool Login(bool startup, QString& studentID, QString& sePassword) = 0;
    // "Preferences": shows the entry's values and acts through it while open; true on OK, when
    // the entry has applied them.
    virtual bool Preferences(PreferencesEntry& entry) = 0;
    // "Path Info": the entry's directories; true on OK, when the entry has stored them.
    virtual bool PathInfo(PathInfoEntry& entry) = 0;

    // The Roadmap in a mode (1 browse, 2 edit or 3 view a syllabus, 4 reset), modal or not; modes
    // 2 and 3 work on the syllabus. True when it closed through its OK or Done button; a modeless
    // one answers once it is shown. Without windows of its own an implementation answers false,
    // as it does for the two windows below.
    virtual bool Roadmap(int mode, bool modal, Syllabus* syllabus = nullptr);
    // "Reset Options": the choices shown, and changed on OK.
    virtual bool ResetOptions(ResetChoices& choices);
    // "Syllabus Prerequisites": the prerequisite skills in; on OK every object marked out.
    virtual bool AddPreskills(QList<CourseObject*>& list);
    // The "Syllabus" window; returns when it is closed.
    virtual void SyllabusDialog() {}
    // "Lab Check": every check of the task's lab with passed or failed and its reason, and the
    // student's choice. Without a window of its own an implementation shows the list in a
    // message box and goes back to the lab.
    virtual LabCheckChoice LabCheck(const QString& taskName, const QList<LabCheckResult>& results);

    // The program's own message box with up to three buttons (a MsgBox style); gives the code of
    // the button pressed, 2 when closed otherwise. The title defaults to the program title; flag
    // is accepted for callers' sake and not used. While one is open, a second request goes to
    // the system message box.
    virtual int RequestBox(const QString& prompt, int buttons,
                           const std::optional<int>& flag = std::nullopt,
                           const std::optional<QString>& title = std::nullopt);
    // A request box with OK alone.
    virtual void ShowNotice(const QString& text, const std::optional<int>& flag = std::nullopt,
                            const std::optional<QString>& title = std::nullopt);

    // The modeless progress box of a long operation; it stays away while a modal dialog is up,
    // and then stepping and closing it do nothing.
    virtual void ProgressOpen(const QString& caption);
    virtual void ProgressStep(const QString& text, int percent);
    // Shows text with a full bar for holdMs (blocking), then closes; 0 closes at once.
    virtual void ProgressClose(const QString& text, qint64 holdMs);
    const ProgressBox& Progress() const { return m_progress; }

    // The open (FileAction::Open) or save file dialog. file and dir are the proposal on the way
    // in; on OK file is the full path chosen and dir the dialog's directory. filterIndex counts
    // the filter's pairs from 1. Cancel gives false without a report.
    virtual bool FileDialog(int action, const QString& title, const QString& filter,
                            int filterIndex, QString& file, QString& dir) = 0;
    bool OpenFileDialog(const QString& title, const QString& filter, int filterIndex, QString& file,
                        QString& dir);
    bool SaveFileDialog(const QString& title, const QString& filter, int filterIndex, QString& file,
                        QString& dir);
    // Picks a directory by picking a file in it; dir becomes that file's directory.
    bool BrowseDirectory(const QString& file, QString& dir, const QString& filter);

protected:
    // The request box window, modal; the code of the button pressed, 2 when closed otherwise.
    // Without one of its own, an implementation shows the system message box.
    virtual int ShowRequestWindow(const QString& title, const QString& prompt, int buttons);

    // The progress window: loaded (false when it could not be), drawn from the box's state at
    // once even while the caller blocks, and unloaded. Without a window nothing is drawn.
    virtual bool LoadProgressWindow() { return true; }
    virtual void PaintProgressWindow(const ProgressBox&) {}
    virtual void UnloadProgressWindow() {}

private:
    ProgressBox m_progress;
};
