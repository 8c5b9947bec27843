#include "ClassProgressWindowPresenter.h"
#include "ClassToolsDialogs.h"
#include "DirectoryWindow.h"
#include "ExportCommand.h"
#include "InfoWindowPresenter.h"
#include "MessageBoxWarnings.h"
#include "RegistryLocation.h"
#include "StudentDirectory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int ExitUsage = 2;

const char* const HelpEnvironmentAndFiles =
    "\nFor scripts, without a window (FILE - is the standard output for the CSV and xAPI files):\n"
    "  rollbook --export-csv COURSEID FILE   the course's class progress as CSV: per student\n"
    "                                        tasks done, tasks skipped, both tests, score\n"
    "  rollbook --export-xapi [--home-page URL] COURSEID FILE\n"
    "                                        the finished tasks as xAPI statements; the actors'\n"
    "                                        account home page is URL, else the registry's\n"
    "                                        XapiHomePage (Tutor 1.0 key), else\n"
    "                                        https://korilo.invalid/students. Each student\n"
    "                                        whose journal cannot be read is named on stderr\n"
    "                                        and the exit status is 1\n"
    "  rollbook --export-items COURSEID FILE the item analysis as CSV: per question the\n"
    "                                        students who answered it, the share right in the\n"
    "                                        pretest and post-test, sure but wrong, skipped\n"
    "  rollbook --export-pdf COURSEID FILE   the printable class report (class table and item\n"
    "                                        analysis) as PDF\n"
    "  rollbook --import-roster COURSEID FILE.csv\n"
    "                                        create the students of a roster (UTF-8 CSV with a\n"
    "                                        header row: StudentID, FirstName, LastName, and\n"
    "                                        optionally Directory and Password; without a\n"
    "                                        Directory the course's DefaultStudentPath/ID/COURSE)\n"
    "                                        as the New Student window would; one line per\n"
    "                                        row: created, skipped or refused with the reason\n"
    "  rollbook --give-syllabus [--current] COURSEID FILE.syl [STUDENT...]\n"
    "                                        import a syllabus into the journals of the named\n"
    "                                        students (all when none is named), with --current\n"
    "                                        as their current syllabus; a student signed in is\n"
    "                                        reported and left alone\n"
    "Exit status: 0 success, 1 a failure or a student not served, 2 a wrong command line.\n"
    "\nIn the window: Course > Class Progress... (Export..., Item Analysis..., Print...),\n"
    "Course > Import Roster... and Course > Give Syllabus...\n"
    "\nEnvironment:\n"
    "  KORILO_REGISTRY  the registry file korilon keeps its courses and students in\n"
    "  XDG_CONFIG_HOME  else the registry file is $XDG_CONFIG_HOME/korilo/registry.reg\n"
    "\nFiles:\n"
    "  ~/.config/korilo/registry.reg  read; written only by the roster import, which adds\n"
    "                                 the new students' entries in one write\n";

void Print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

QString UsageLine(const QCommandLineParser& parser)
{
    return u"Usage: rollbook "_s + parser.helpText().section(u'\n', 0, 0).section(u' ', 2);
}

// Reads the command line before the application exists, so --help and --version need no
// display. Gives the exit status when the program is to end at once.
std::optional<int> ParseCommandLine(QCommandLineParser& parser, int argc, char* argv[])
{
    QCoreApplication::setApplicationVersion(QStringLiteral(KORILO_VERSION));
    parser.setApplicationDescription(u"Student Directory: lists the courses registered for "
                                     u"Korilo Workshop and the students of each."_s);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    // Qt's own options, which QApplication takes for itself.
    for (const QString& name : {u"platform"_s, u"display"_s, u"style"_s}) {
        QCommandLineOption qtOption(name, QString(), u"value"_s);
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    QStringList arguments{u"rollbook"_s};
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!parser.parse(arguments) || !parser.positionalArguments().isEmpty()) {
        const QString error =
            parser.errorText().isEmpty() ? u"no arguments expected"_s : parser.errorText();
        Print(stderr, u"rollbook: "_s + error + u'\n' + UsageLine(parser) + u'\n');
        return ExitUsage;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        Print(stdout, UsageLine(parser) + u'\n' + parser.helpText().section(u'\n', 1) +
                          QString::fromLatin1(HelpEnvironmentAndFiles));
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, u"rollbook "_s + QStringLiteral(KORILO_VERSION) + u'\n');
        return 0;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    // An export for a script needs no display.
    if (ExportCommand::requested(argc, argv)) {
        if (ExportCommand::needsGui(argc, argv)) {
            // The report is drawn, but on no screen.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            const QGuiApplication application(argc, argv);
            return ExportCommand::run(QCoreApplication::arguments().mid(1),
                                      RegistryLocation::filePath());
        }
        const QCoreApplication application(argc, argv);
        return ExportCommand::run(QCoreApplication::arguments().mid(1),
                                  RegistryLocation::filePath());
    }
    QCommandLineParser parser;
    if (const std::optional<int> status = ParseCommandLine(parser, argc, argv))
        return *status;
    QApplication application(argc, argv);
    // The application title; a display name would be appended to every window caption.
    QApplication::setApplicationName(u"Student Directory"_s);

    MessageBoxWarnings warnings;
    InfoWindowPresenter info;
    ClassProgressWindowPresenter progress(RegistryLocation::filePath());
    ClassToolsDialogs tools(RegistryLocation::filePath());
    StudentDirectory directory(RegistryLocation::filePath(), warnings, info);
    directory.setClassProgressPresenter(&progress);
    directory.setClassToolsPresenter(&tools);
    DirectoryWindow window(directory);
    warnings.setParentWindow(&window);
    info.setParentWindow(&window);
    progress.setParentWindow(&window);
    tools.setParentWindow(&window);
    window.show();
    // The first activation runs from the event loop, so its warning appears over the window.
    QTimer::singleShot(0, &directory, &StudentDirectory::activate);
    return application.exec();
}
