#pragma once

#include <QString>

struct Globals;

// Directory of the error log: $KORILO_LOG_DIR, else $XDG_STATE_HOME/korilo, else
// ~/.local/state/korilo; empty when none can be named.
QString ErrorLogDirectory();

// The shared values every later step relies on: line break, tab, screen factors, the error log,
// the program directory and the registry file.
bool InitGlobals(Globals& globals);

class AppBarView;

// The splash window, shown while the course starts.
class StartupScreen
{
public:
    virtual ~StartupScreen() = default;
    virtual void ShowSplash(const QString& splashDir) = 0;
    // Called while start-up waits with the splash up: lets the window system draw it.
    virtual void KeepSplashDrawn() {}
    virtual void CloseSplash() = 0;
};

// The screen as start-up needs it, in twips.
struct ScreenFacts
{
    int width = 0;
    int height = 0;
    int usableBottom = 0; // the top of a panel at the bottom edge, else the height
};

// Start-up: shared values, machine settings, the course to run (command line or the Open
// Course window), the splash, the bar's place, then the session. False: the program ends.
bool InitApplication(const QString& commandLine, AppBarView& bar, StartupScreen& screen,
                     const ScreenFacts& facts);
// The second half of start-up: backdrop, course database check, assistant, sign-in.
bool StartSession(const QString& courseID, const QString& coursePath, AppBarView& bar);
// Closing the bar: stop what runs, close the other windows, save the student's workspace and
// remember the backdrop.
void Shutdown(AppBarView& bar);

// Starts or stops the full-screen backdrop program.
void SetBackdrop(bool on);

namespace LocateFlags {
constexpr int ShowNotFound = 1;
constexpr int OfferDialog = 2;
constexpr int Remembered = 4;
} // namespace LocateFlags
// Finds file in dir (updated to where it was found); see LocateFlags.
bool LocateFile(const QString& file, QString& dir, int flags);
// Whether windows are dragged with their contents; the Linux desktop has no such switch.
bool DragFullWindowsOn();

// The course named on the command line: its name and directory from the registry, or a debug
// message when the registry does not know it. Gives whether it was found.
bool ResolveCommandLineCourse(const QString& courseID, QString& courseName, QString& courseDir);
