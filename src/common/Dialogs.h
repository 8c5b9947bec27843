#pragma once

#include <QString>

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
constexpr int DefaultButton2 = 256;
constexpr int DefaultButton3 = 512;

constexpr int Ok = 1;
constexpr int Cancel = 2;
constexpr int Abort = 3;
constexpr int Retry = 4;
constexpr int Ignore = 5;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace MsgBox

// The one door from the program's logic to the user. Every message box and every dialog window
// is reached through a member here: the Qt implementation shows the real windows, the test one
// answers from a script and keeps a transcript. Each dialog window gets its own launcher member,
// taking the window's inputs and handing back its outputs.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual void ResetMousePointer() = 0;

    // A modal message box; gives the code of the button pressed (MsgBox::Ok ... MsgBox::No).
    virtual int MessageBox(PromptKind kind, const QString& title, const QString& text,
                           int buttons) = 0;

    // The "Locate File" window: asks where a file or directory is. location is the proposal on
    // the way in and the user's answer on OK; false when cancelled.
    virtual bool Locate(QString& location, const QString& fileName, const QString& description,
                        int helpContext) = 0;

    // The one-line prompt window: the answer on OK (scrambled in password mode), false when
    // cancelled. maxLength 0 means no limit.
    virtual bool Ask(const QString& title, const QString& prompt, int maxLength, bool passwordMode,
                     const QString& initial, QString& answer) = 0;

    // The progress box of long operations: it never moves back, and its closing text stays for
    // holdMs before it goes.
    virtual void ProgressOpen(const QString& caption) = 0;
    virtual void ProgressStep(const QString& text, int percent) = 0;
    virtual void ProgressClose(const QString& text, qint64 holdMs) = 0;
};
