#pragma once

#include <QCommandLineParser>
#include <QStringList>
#include <optional>

// The command line every Korilo program shares: --help (usage, the environment it reads, where
// its files live), --version, and a refusal of anything unknown with a usage line and status 2.
// The arguments are read before the application object exists, so --help and --version work
// without a display.
namespace CommandLine {

constexpr int ExitUsage = 2;

struct ProgramInfo
{
    QString name;        // the executable's name, as in "korilon --help"
    QString description; // one or two sentences on what it is for
    QString environment; // lines "NAME  what it does", or empty
    QString files;       // lines on where its files live, or empty
};

// argv as text, less the options Qt's GUI application takes for itself (-platform NAME, ...).
QStringList OwnArguments(int argc, char* argv[]);

// Adds --help and --version to parser and parses arguments (program name first). Gives the exit
// status when the program is to end at once: 0 after help or version, ExitUsage after an error.
std::optional<int> Parse(QCommandLineParser& parser, const ProgramInfo& program,
                         const QStringList& arguments);

// Reports a command line the parser accepted but the program cannot use; gives ExitUsage.
int Refuse(const QCommandLineParser& parser, const ProgramInfo& program, const QString& reason);

// The full --help text.
QString HelpText(const QCommandLineParser& parser, const ProgramInfo& program);

} // namespace CommandLine
