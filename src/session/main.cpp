#include "common/QtDialogs.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "platforms/WindowSystemChoice.h"
#include "session/Startup.h"
#include "tutor/Assistant.h"
#include "tutor/DetachedProgramStarter.h"
#include "tutor/QtAssistantWindow.h"
#include "tutor/QtSound.h"

#include <QApplication>
#include <QStringList>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Globals globals;
    QtDialogs dialogs;
    SystemClock clock;
    const std::unique_ptr<WindowSystem> windows = ChooseWindowSystem();
    Services services(globals, dialogs, clock);
    if (windows)
        services.SetWindowSystem(*windows);
    QtAssistantWindow assistantWindow;
    QtSound sound;
    DetachedProgramStarter programs;
    Assistant assistant(assistantWindow, sound, programs);
    services.assistant = &assistant;
    globals.EndProgram = [] { std::exit(EXIT_SUCCESS); };

    // The command line is one course ID, which may itself contain spaces.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    return InitApplication(commandLine) ? app.exec() : EXIT_SUCCESS;
}
