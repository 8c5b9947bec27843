#pragma once

#include "common/Dialogs.h"
#include "common/FakeClock.h"
#include "common/Globals.h"
#include "common/Services.h"

#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <functional>

// Answers every prompt the quiet way (OK, cancel) and counts them, so a benchmark never waits
// for a user.
class SilentDialogs : public Dialogs
{
public:
    void ResetMousePointer() override {}
    int MessageBox(PromptKind kind, const QString& title, const QString& text,
                   int buttons) override;
    bool Locate(QString&, const QString&, const QString&, int) override { return false; }
    bool OpenCourse(QString&, QString&, QString&) override { return false; }
    bool Ask(const QString&, const QString&, int, bool, const QString&, QString&) override
    {
        return false;
    }
    bool FileDialog(int, const QString&, const QString&, int, QString&, QString&) override
    {
        return false;
    }
    void Roster() override {}
    bool NewStudent(const QString&, bool, QString&, QString&, QString&, QString&, bool&) override
    {
        return false;
    }
    bool EditStudent(const QString&, QString&, QString&, QString&) override { return false; }
    bool NewPassword(QString&) override { return false; }
    bool Login(bool, QString&, QString&) override { return false; }
    bool Preferences(PreferencesEntry&) override { return false; }
    bool PathInfo(PathInfoEntry&) override { return false; }

    int prompts = 0;
};

// A compiled course directory made by korilo-course (generated once, then reused); empty
// with a message on stderr when it cannot be made.
QString CompiledCourse(const QString& name, int goals, int skills, int tasks, int questions);

// A student directory holding a fresh journal copied from the course.
QString FreshJournal(const QString& courseDir, const QString& studentDir);

// The fastest of a few runs, in milliseconds.
double BestOf(int runs, const std::function<void()>& work);

// One row of the table scripts/bench prints: the measure, our figure, the peer's figure (negative
// when the target is an absolute bound on our figure) and the target for figure / peer (or for
// the figure itself). Printed as a line of its own, "TABLE|...", after the benchmark's own lines.
void BenchResult(const QString& measure, double figure, double peer, double target);

// The program's state for a benchmark on the large compiled course (50 goals, 200 skills, 1,000
// tasks): quiet dialogs, a fake clock, a private registry and log, and a fresh student journal.
// ready is false, with a message on stderr, when the course could not be made.
struct LargeCourseBench
{
    LargeCourseBench();

    QString courseDir;
    QTemporaryDir work;
    Globals globals;
    SilentDialogs dialogs;
    FakeClock clock;
    std::unique_ptr<Services> services;
    QString studentDir;
    bool ready = false;
};
