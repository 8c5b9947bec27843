#include "common/QtDialogs.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "platforms/WindowSystemChoice.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "session/StudentHelpOffers.h"
#include "tutor/Assistant.h"
#include "tutor/DetachedProgramStarter.h"
#include "tutor/QtAssistantWindow.h"
#include "tutor/QtSound.h"
#include "workspace/AppBar.h"

#include <QApplication>
#include <QStringList>
#include <cstdlib>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korilo Workshop"));
    QApplication::setQuitOnLastWindowClosed(true);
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
    globals.AssistantMessage = [&assistant](int number, const QString& data) {
        assistant.message(number, data);
    };
    globals.SetAssistantVerbose = [&assistant](bool on) { assistant.LetVerboseMessages(on); };
    globals.AssistantTutorial = [&assistant](int tutorial, bool ask) {
        assistant.Tutorial(tutorial, ask);
    };
    globals.AssistantOfferHelp = [&assistant](int help) { assistant.OfferHelp(help); };
    StudentHelpOffers helpOffers;
    assistant.LetHelpOffers(&helpOffers);
    globals.SetBackdrop = [](bool on) { SetBackdrop(on); };

    AppBar bar;
    appSession().Bar = &bar;
    globals.UnloadApplicationBar = [&bar] { bar.close(); };
    globals.ActivateAppBar = [&bar] {
        bar.raise();
        bar.activateWindow();
    };
    globals.EndProgram = [] { std::exit(EXIT_SUCCESS); };

    // The command line is one course ID, which may itself contain spaces.
    const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    if (!bar.Load(commandLine)) {
        bar.close(); // runs the shutdown steps, as any closing of the bar does
        return EXIT_SUCCESS;
    }
    const int status = app.exec();
    appSession().Bar = nullptr;
    return status;
}
