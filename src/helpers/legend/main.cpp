// ZoRevodu: the symbol legend of the Roadmap. korilon starts it from its own directory and drives
// it over the session bus; one legend serves the whole session.
#include "LegendService.h"
#include "LegendWindow.h"
#include "common/CommandLine.h"

#include <QApplication>
#include <cstdio>

namespace {

CommandLine::ProgramInfo LegendInfo()
{
    return {
        QStringLiteral("ZoRevodu"),
        QStringLiteral("The symbol legend of the Korilo Workshop Roadmap. It offers itself on "
                       "the session bus as ZoRevodu.RoadmapLegend (Show(mode), Hide(), Visible) "
                       "and ends when the program that showed it leaves the bus."),
        QStringLiteral("DBUS_SESSION_BUS_ADDRESS  the session bus it offers itself on"),
        QStringLiteral("korilon starts it from beside itself, else from ../lib/korilo")};
}

} // namespace

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    const CommandLine::ProgramInfo info = LegendInfo();
    if (const std::optional<int> status =
            CommandLine::Parse(parser, info, CommandLine::OwnArguments(argc, argv)))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return CommandLine::Refuse(parser, info, QStringLiteral("no arguments expected"));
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
