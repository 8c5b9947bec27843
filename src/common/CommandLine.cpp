#include "common/CommandLine.h"

#include <QCoreApplication>
#include <QSet>
#include <cstdio>

namespace {

// Qt's own GUI options (QGuiApplication, QApplication), which QApplication removes from the
// arguments it keeps; the first set takes a value.
const QSet<QString>& QtOptionsWithValue()
{
    static const QSet<QString> options{QStringLiteral("platform"),
                                       QStringLiteral("platformpluginpath"),
                                       QStringLiteral("platformtheme"),
                                       QStringLiteral("plugin"),
                                       QStringLiteral("qwindowgeometry"),
                                       QStringLiteral("qwindowicon"),
                                       QStringLiteral("qwindowtitle"),
                                       QStringLiteral("session"),
                                       QStringLiteral("display"),
                                       QStringLiteral("geometry"),
                                       QStringLiteral("name"),
                                       QStringLiteral("title"),
                                       QStringLiteral("style"),
                                       QStringLiteral("stylesheet")};
    return options;
}

const QSet<QString>& QtSwitches()
{
    static const QSet<QString> options{QStringLiteral("reverse"), QStringLiteral("widgetcount"),
                                       QStringLiteral("nograb"), QStringLiteral("dograb"),
                                       QStringLiteral("sync")};
    return options;
}

// "-platform" and "--platform" both name Qt's option; gives "platform", or "" for anything else.
QString QtOptionName(const QString& argument)
{
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--"))
        return QString();
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    if (name.startsWith(QLatin1String("qmljsdebugger=")))
        return QStringLiteral("qmljsdebugger");
    return QtOptionsWithValue().contains(name) || QtSwitches().contains(name) ? name : QString();
}

void Print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Qt's help text names the program by the path it was started with, or by a placeholder before
// the application object exists; the help names it by its name alone.
QString HelpWithName(const QCommandLineParser& parser, const QString& name)
{
    QString text = parser.helpText();
    const QString usage = QStringLiteral("Usage: ");
    if (text.startsWith(usage)) {
        qsizetype end = text.indexOf(QLatin1Char(' '), usage.size());
        if (end < 0)
            end = text.indexOf(QLatin1Char('\n'));
        if (end > 0)
            text.replace(usage.size(), end - usage.size(), name);
    }
    return text;
}

QString UsageLine(const QCommandLineParser& parser, const QString& name)
{
    return HelpWithName(parser, name).section(QLatin1Char('\n'), 0, 0);
}

QString Section(const QString& title, const QString& body)
{
    if (body.isEmpty())
        return QString();
    QString text = QLatin1Char('\n') + title + QStringLiteral(":\n");
    for (const QString& line : body.split(QLatin1Char('\n')))
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    return text;
}

} // namespace

namespace CommandLine {

QStringList OwnArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const QString qtOption = i == 0 ? QString() : QtOptionName(argument);
        if (qtOption.isEmpty())
            arguments.append(argument);
        else if (QtOptionsWithValue().contains(qtOption))
            ++i; // its value belongs to Qt too
    }
    return arguments;
}

QString HelpText(const QCommandLineParser& parser, const ProgramInfo& program)
{
    return HelpWithName(parser, program.name) +
           Section(QStringLiteral("Environment"), program.environment) +
           Section(QStringLiteral("Files"), program.files);
}

std::optional<int> Parse(QCommandLineParser& parser, const ProgramInfo& program,
                         const QStringList& arguments)
{
    QCoreApplication::setApplicationName(program.name);
    QCoreApplication::setApplicationVersion(QStringLiteral(KORILO_VERSION));
    parser.setApplicationDescription(program.description);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(arguments)) {
        Print(stderr, program.name + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n') +
                          UsageLine(parser, program.name) + QLatin1Char('\n'));
        return ExitUsage;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, HelpText(parser, program));
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout,
              program.name + QLatin1Char(' ') + QStringLiteral(KORILO_VERSION) + QLatin1Char('\n'));
        return 0;
    }
    return std::nullopt;
}

int Refuse(const QCommandLineParser& parser, const ProgramInfo& program, const QString& reason)
{
    Print(stderr, program.name + QStringLiteral(": ") + reason + QLatin1Char('\n') +
                      UsageLine(parser, program.name) + QLatin1Char('\n'));
    return ExitUsage;
}

} // namespace CommandLine
