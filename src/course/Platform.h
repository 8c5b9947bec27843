#pragma once

#include "common/WindowSystem.h"
#include "course/ObjectCollection.h"
#include "platforms/SaveConfirmation.h"

#include <QString>
#include <QStringList>

class Course;
class Datafile;
class RecordSet;

// An outside application that a task's lab runs in, as the course lists it. Controls running
// copies of it: the lab's (task instance) and the solution's (answer instance), only by starting
// them, finding their main windows and sending key strokes.
class Platform
{
public:
    bool Init(const RecordSet& row);
    // Why one of the platform's key strings cannot be sent, in words for the student, naming the
    // platform; empty when all can.
    QString KeyStringProblem() const;
    // Starts an instance on the datafiles of this platform in labPath (the task instance copies
    // them into the student's task directory first), or tells the student what to start.
    bool Launch(const ObjectCollection<Datafile>& datafiles, qint32 taskID, const QString& labPath,
                bool task);
    // Saves the lab's work with the save keys and confirms it from the lab's files; gives each
    // file that was not saved. A window the student closed has nothing left to save.
    QList<SaveConfirmation::Unsaved> Save();
    // Whether the lab instance runs in a window that save keys can reach.
    bool CanSave();
    // Closes both instances and waits for their windows to go: a program that does not go is
    // asked once more, then the student is asked to close it.
    void ShutDown();
    // Ends every program this platform started that is still running: none outlives us.
    void EndPrograms();
    void Minimize();
    void Unminimize();

    qint32 ID = 0;
    QString Name;
    QString File;
    WindowId hMain = 0;
    WindowId hAnswerMain = 0;
    qint16 InUse = 0;
    QString OpenKeys;
    QString CloseKeys;
    QString SaveKeys;
    QString QuitKeys;

    const QString& ProgramDir() const { return m_programDir; }
    const QString& ClassMain() const { return m_classMain; }
    const QString& AppTitle() const { return m_appTitle; }
    bool IsMDI() const { return m_isMDI; }
    bool RegistersOnce() const { return m_regOleApp; }
    bool RunsFromTaskDir() const { return m_taskDir; }
    bool KeepsSessionBus() const { return m_sessionBus; }
    // Runs in the desktop's native Wayland session, where its window cannot be seen or driven.
    bool KeepsWayland() const { return m_wayland; }
    qint64 TaskProcess() const { return m_taskProcess; }
    qint64 AnswerProcess() const { return m_answerProcess; }
    // The lab instance's data files, as full paths.
    const QStringList& TaskFiles() const { return m_taskFiles; }
    // Whether the last ShutDown saw every window go by itself, without the student's help.
    bool ClosedWhenAsked() const { return m_closedWhenAsked; }

    // The course that loaded the platform, whose student may start the lab programs by hand;
    // null for one made by hand.
    Course* Owner = nullptr;

private:
    bool StudentStartsLabs() const;
    struct Instance
    {
        qint64& process;
        WindowId& window;
        bool& startedByStudent;
        bool& focusRefused;
    };
    Instance TaskInstance()
    {
        return {m_taskProcess, hMain, m_taskStartedByStudent, m_taskFocusRefused};
    }
    Instance AnswerInstance()
    {
        return {m_answerProcess, hAnswerMain, m_answerStartedByStudent, m_answerFocusRefused};
    }
    enum class StartOutcome { Started, Cancelled, Failed };
    // What the student is told when no window of the instance can be driven.
    enum class Notice { StartIt, CannotStartHere, WindowNotFound, StartedUnseen };

    void ApplySpecial(const QString& special);
    QStringList LaunchFiles(const ObjectCollection<Datafile>& datafiles, qint32 taskID,
                            bool task) const;
    QString ProgramPath(const QString& runDir) const;
    StartOutcome StartInstance(QString& runDir, const QString& labPath, const QStringList& files,
                               qint64& process);
    qint64 StartProgram(const QString& program, const QStringList& files, const QString& labPath,
                        int& error) const;
    WindowId FindMainWindow(qint64 process) const;
    WindowId WaitForMainWindow(qint64 process);
    bool RunsNatively() const;
    bool CanStartHere() const;
    void ShowLaunchNotice(Notice notice, const QString& runDir, const QString& labPath,
                          const QStringList& files);
    void WaitForRegistration(WindowId window);
    void Close(bool waitForWindows);
    // Asks the instance to close; gives the window that was asked, 0 when the program was ended
    // or had no window left.
    WindowId CloseInstance(const Instance& instance);
    bool RequestClose(qint64 process, WindowId window, bool& focusRefused);
    // False when the window went only because the student closed it or it was ended.
    bool WaitUntilClosed(qint64 process, WindowId window, bool& focusRefused);
    void Forget(qint64 process);

    QString m_programDir;
    QString m_classMain;
    QString m_appTitle;
    bool m_isMDI = false;
    qint64 m_taskProcess = 0;
    qint64 m_answerProcess = 0;
    bool m_taskStartedByStudent = false;
    bool m_answerStartedByStudent = false;
    bool m_taskFocusRefused = false;
    bool m_answerFocusRefused = false;
    bool m_regOleApp = false;
    bool m_taskDir = false;
    bool m_sessionBus = false;
    bool m_wayland = false;
    QStringList m_taskFiles;
    // Every program started and not yet seen to end, whichever instance it was, with its start
    // time, so that an id the system has given to another process since is never ended.
    QList<std::pair<qint64, qint64>> m_running;
    bool m_closedWhenAsked = true;
};

// Sends a key string to a platform's window, item by item, each once the program handled the one
// before; "{Vn}" items type values[n - 1]. Keys go only to the platform's own process tree. With
// focusRefused, a focus that could not be had is told once and remembered there, and later key
// strings to the same instance are not tried.
bool SendPlatformKeys(qint64 process, WindowId window, const QString& name, const QString& keys,
                      bool stay, const QStringList& values = {}, bool* focusRefused = nullptr);
// Asks a platform's window to close, once no dialog of its program is open.
bool ClosePlatformWindow(const QString& name, WindowId window);
