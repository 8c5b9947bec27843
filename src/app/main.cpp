#include "app/Program.h"
#include "common/CommandLine.h"
#include "common/FontPreload.h"
#include "common/ProcessMemory.h"
#include "common/SessionDisplay.h"

#include <QApplication>
#include <QStringList>
#include <cstdlib>

namespace {

CommandLine::ProgramInfo KorilonInfo()
{
    return {QStringLiteral("korilon"),
            QStringLiteral("Korilo Workshop: self-paced courses with pretests, hands-on labs in "
                           "desktop applications and post-tests.\nWithout a course ID it asks "
                           "which registered course to open."),
            QStringLiteral(
                "KORILO_REGISTRY  the registry file (machine-wide settings, registered courses)\n"
                "XDG_CONFIG_HOME  else the registry file is $XDG_CONFIG_HOME/korilo/registry.reg\n"
                "KORILO_LOG_DIR   the directory of the error log KoErrors.txt\n"
                "XDG_STATE_HOME   else the error log is in $XDG_STATE_HOME/korilo\n"
                "DISPLAY          the X display whose lab applications the program drives\n"
                "WAYLAND_DISPLAY  in a Wayland session that also offers an X display (XWayland),\n"
                "                 the program's own windows and the lab applications open on X,\n"
                "                 where the bar can place itself and labs can be driven; with no\n"
                "                 X display the student is told at once to work the labs by hand"),
            QStringLiteral("~/.config/korilo/registry.reg  settings and registered courses\n"
                           "~/.local/state/korilo/KoErrors.txt  error log\n"
                           "~/Korilo  new students' directories, unless the course names another\n"
                           "Waves/, Tutorial/, ZoRevodu, KoBkgnd, UsrGHlp.hlp  beside the "
                           "program, else in ../lib/korilo")};
}

} // namespace

int main(int argc, char* argv[])
{
    PrepareHeapForStartUp();
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("COURSEID"),
                                 QStringLiteral("The registered course to open; it may contain "
                                                "spaces."),
                                 QStringLiteral("[COURSEID...]"));
    const QStringList arguments = CommandLine::OwnArguments(argc, argv);
    if (const std::optional<int> status = CommandLine::Parse(parser, KorilonInfo(), arguments))
        return *status;

    StartLoadingFontConfiguration();
    ChooseOwnWindowPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korilo Workshop"));
    QApplication::setQuitOnLastWindowClosed(true);
    Program program;
    // The command line is one course ID, which may itself contain spaces.
    const QString courseID = parser.positionalArguments().join(QLatin1Char(' '));
    if (!program.Load(courseID))
        return EXIT_SUCCESS;
    return app.exec();
}
