#pragma once

#include <QString>
#include <functional>

// How often errors arrived lately; decides when to offer quitting.
struct ErrorCounter
{
    int Count = 0;
    qint64 WindowStartSeconds = 0;
    bool Quitting = false;
};

// The program-wide values every part of the program shares. The application owns exactly one;
// tests build a fresh one per case, so nothing here may be a hidden static.
// The completion the tutor announces next: request 2003 task, 2004 skill, 2005 goal, 2006
// course, with the object's name.
struct CompletionNotice
{
    int Request = 0;
    QString Name;
};

struct Globals
{
    QString ProgramTitle;
    QString NL = QStringLiteral("\r\n");
    QString Tab = QStringLiteral("\t");
    int TwipsPerPixelX = 15;
    int TwipsPerPixelY = 15;

    bool DebugModeOn = false;
    QString ErrorLogPath = QStringLiteral("KoErrors.txt");
    ErrorCounter Errors;

    QString ProgramDir;   // directory of the running korilon executable
    QString RegistryPath; // the registry file; empty until resolved at start-up
    QString PasswordKey;  // key word of the password scrambler
    QString WavePath;
    QString CourseName;
    QString StartupCourseID;
    QString CoursePath; // the course directory in use
    QString DefStudentPath;
    bool MultiUserMode = false;
    bool ShuttingDown = false;
    int UsableScreenBottom = 0; // twips: the screen height, or the top of a bottom panel
    quint64 BackdropWindow = 0; // the running backdrop program's window; 0 when none
    int SavedBarWidth = 0;      // twips, when the session started
    // How long a lab waits for a started platform's main window before asking whether to go on
    // waiting; a course author's self-test shortens it.
    qint64 LabWindowWaitMs = 45000;

    bool CourseOpen = false;
    QString OpenCourseID;
    QString LabsPath;    // root of the open course's lab source files
    QString StudentPath; // the signed-in student's directory (holds Journal.mdb)
    CompletionNotice PendingNotice;
    // Loads the signed-in student's settings from the journal being opened; empty while no
    // student object is current.
    std::function<bool(const QString& sePassword)> LoadStudentSettings;
    // Starts or stops the full-screen backdrop, and switches the assistant's verbose messages;
    // empty until the parts that own them are running.
    std::function<void(bool on)> SetBackdrop;
    std::function<void(bool on)> SetAssistantVerbose;
    bool StudentLoggedIn = false;
    QString SignedInStudentID;
    bool IsGuest = false;
    // The assistant's numbered message, tutorial and help offer used at sign-in; empty until the
    // assistant exists, and then sign-in goes on without them.
    std::function<void(int message, const QString& data)> AssistantMessage;
    std::function<void(int tutorial, bool ask)> AssistantTutorial;
    std::function<void(int help)> AssistantOfferHelp;

    int DialogResult = 0;
    bool ModalDialogUp = false;
    bool RequestBoxOpen = false; // a second request meanwhile goes to the system message box
    bool ProgressBoxUp = false;
    bool TutorRunning = false;
    // The student declined to go on: the session ends at its next check.
    bool TutorStopRequested = false;
    bool TutorTopmost = false;   // the application bar is kept above all windows during a lab
    bool BarTopmostHeld = false; // ShowDialog has taken the bar out of the top-most layer

    // The application bar's top-most state and repaint, for ShowDialog; unset until the bar
    // exists.
    std::function<void(bool)> SetBarTopmost;
    std::function<void()> RepaintBar;
    // Brings the application bar back to the front after keys went to a lab program.
    std::function<void()> ActivateAppBar;

    // The normal shutdown of the main window, and ending the process at once; the error sink
    // uses them when the user chooses to quit after a flood of errors.
    std::function<void()> UnloadApplicationBar;
    std::function<void()> EndProgram;
};
