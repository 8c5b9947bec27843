// The Korilo Workshop tutorial: shows the tutorial whose number (5001 to 5004) is its only
// argument. korilo starts it from its own directory.
#include "TutorialContent.h"
#include "TutorialWindow.h"
#include "common/CommandLine.h"

#include <QApplication>
#include <cstdio>

namespace {

CommandLine::ProgramInfo TutorialInfo()
{
    return {QStringLiteral("Tutorial"),
            QStringLiteral("Shows one Korilo Workshop tutorial:\n"
                           "  5001  Learning Strategy\n"
                           "  5002  Operational Brush Up\n"
                           "  5003  Using the Roadmap\n"
                           "  5004  Performing Labs"),
            QString(),
            QStringLiteral("korilon starts it as Tutorial/Tutorial beside itself, else from "
                           "../lib/korilo/Tutorial, or from the registry's TutorialPath")};
}

} // namespace

int main(int argc, char* argv[])
{
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("NUMBER"),
                                 QStringLiteral("The tutorial to show, 5001 to 5004."));
    const CommandLine::ProgramInfo info = TutorialInfo();
    if (const std::optional<int> status =
            CommandLine::Parse(parser, info, CommandLine::OwnArguments(argc, argv)))
        return *status;
    const std::optional<int> number = TutorialNumberFromArguments(parser.positionalArguments());
    if (!number) {
        // The usage names the tutorials, so the caller sees which numbers there are.
        const QString refusal = QStringLiteral("Tutorial: one tutorial number expected\n");
        std::fputs((refusal + TutorialUsage()).toLocal8Bit().constData(), stderr);
        return CommandLine::ExitUsage;
    }
    QApplication app(argc, argv);
    TutorialWindow window(*TutorialFor(*number));
    window.show();
    return app.exec();
}
