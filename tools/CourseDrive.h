#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

class Course;
class CourseObject;
class DriveDialogs;
class Platform;
class Task;
class WindowSystem;

// A course author's self-test of the labs. For every task in course order and every platform of
// its lab, it does what a student's lab does on the X display: copies the task's lab files,
// launches the platform on them, then presses its save keys and its quit keys, and reports
// whether the main window appeared (and how fast), saved without opening a dialog, and closed.
// Then it opens and closes the task's solution, and runs the task's lab checks on the untouched
// files (one must fail) and on the answer files (all must pass).
class CourseDrive
{
public:
    // The whole run on the course database (already checked) and the course directory beside
    // it, in a scratch directory that is removed afterwards; the platforms' windows must appear
    // within windowWaitMs. Gives the exit status: 0 when every step passed, 1 otherwise.
    static int Run(const QString& database, qint64 windowWaitMs, QTextStream& out,
                   QTextStream& err);

    CourseDrive(DriveDialogs& dialogs, WindowSystem& windows, QTextStream& out);
    void DriveTree(Course& course, CourseObject& object);
    // One line: tasks, platform runs and failures.
    QString Summary() const;
    bool Passed() const { return m_failures == 0; }

private:
    void DriveTask(Course& course, Task& task);
    // The steps done, or the failure that stopped them.
    struct Result
    {
        QStringList done;
        QString failure;
    };
    // Starts the lab's (lab) or the solution's instance on the files in path, and drives it.
    Result DriveInstance(Task& task, Platform& platform, const QString& path, bool lab);
    void DriveSolutions(Course& course, Task& task, const QString& label);
    // The task's lab checks: they must fail on the untouched lab files and pass on the answers.
    void CheckLab(Course& course, Task& task, const QString& label);
    QString WindowNotFound(const Platform& platform) const;
    bool SaveInPlace(Platform& platform, Result& result);
    bool CloseWithQuitKeys(Platform& platform, Result& result);
    void Report(const QString& label, const Result& result, bool platformRun = true);

    DriveDialogs& m_dialogs;
    WindowSystem& m_windows;
    QTextStream& m_out;
    int m_tasks = 0;
    int m_runs = 0;
    int m_failures = 0;
};
