#pragma once

#include "ScriptedDialogs.h"
#include "common/FakeClock.h"
#include "common/Globals.h"
#include "common/Services.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

// A private program state for a benchmark: scripted dialogs, a fake clock (so the program's
// pauses and holds cost nothing) and a registry file in a temporary directory.
struct BenchServices
{
    BenchServices()
    {
        globals.ProgramTitle = QStringLiteral("Korilo Workshop");
        globals.ErrorLogPath = dir.filePath(QStringLiteral("KoErrors.txt"));
        globals.RegistryPath = dir.filePath(QStringLiteral("registry.reg"));
        globals.StartupCourseID = QStringLiteral("LINUX");
    }

    QTemporaryDir dir;
    Globals globals;
    ScriptedDialogs dialogs;
    FakeClock clock;
    Services services{globals, dialogs, clock};
};

// The best of several runs, in milliseconds: the figure least disturbed by the machine.
inline double BestOf(int runs, const std::function<void(int run)>& work)
{
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work(run);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}
