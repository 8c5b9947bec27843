// ZoRevodu: the symbol legend of the Roadmap. korilon starts it from its own directory and drives
// it over the session bus; one legend serves the whole session.
#include "LegendService.h"
#include "LegendWindow.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Closing the legend only hides it; the Roadmap may show it again.
    app.setQuitOnLastWindowClosed(false);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fputs("ZoRevodu: no session bus\n", stderr);
        return 1;
    }
    LegendWindow window;
    LegendService service(window, bus);
    switch (service.Publish()) {
    case LegendService::Publication::NameTaken:
        return 0;
    case LegendService::Publication::Failed:
        std::fputs("ZoRevodu: cannot offer the legend on the session bus\n", stderr);
        return 1;
    case LegendService::Publication::Published:
        break;
    }
    QObject::connect(&service, &LegendService::CallerLeft, &app, &QApplication::quit);
    QObject::connect(&service, &LegendService::BusLost, &app, &QApplication::quit);
    return app.exec();
}
