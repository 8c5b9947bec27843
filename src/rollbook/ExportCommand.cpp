#include "ExportCommand.h"

#include "ClassExport.h"
#include "ClassProgress.h"
#include "GiveSyllabus.h"
#include "ItemAnalysis.h"
#include "PrintedReport.h"
#include "RegistrySnapshot.h"
#include "RosterImport.h"

#include <QDateTime>

#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
const QString csvOption = u"--export-csv"_s;
const QString xapiOption = u"--export-xapi"_s;
const QString homePageOption = u"--home-page"_s;
const QString itemsOption = u"--export-items"_s;
const QString pdfOption = u"--export-pdf"_s;
const QString rosterOption = u"--import-roster"_s;
const QString syllabusOption = u"--give-syllabus"_s;
const QString currentOption = u"--current"_s;

int complain(const QString& text, int status)
{
    std::fprintf(stderr, "rollbook: %s\n", text.toLocal8Bit().constData());
    return status;
}

int usage()
{
    std::fputs("usage: rollbook [--export-csv COURSEID FILE | --export-xapi [--home-page URL] "
               "COURSEID FILE]\n"
               "       rollbook [--export-items COURSEID FILE | --export-pdf COURSEID FILE]\n"
               "       rollbook --import-roster COURSEID FILE.csv\n"
               "       rollbook --give-syllabus [--current] COURSEID FILE.syl [STUDENT...]\n",
               stderr);
    return ExitUsage;
}

void printLines(const QStringList& lines)
{
    for (const QString& line : lines)
        std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

std::optional<QString> writeStandardOutput(const QByteArray& contents)
{
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly) || output.write(contents) != contents.size() ||
        !output.flush())
        return output.errorString();
    return std::nullopt;
}

// The command's options taken out of the arguments: "--home-page URL" or "--home-page=URL".
// False when an option lacks its value or is not the command's.
bool takeHomePage(QStringList& arguments, std::optional<QString>& homePage)
{
    for (qsizetype index = 1; index < arguments.size();) {
        const QString& argument = arguments[index];
        if (argument.startsWith(homePageOption + u'=')) {
            homePage = argument.mid(homePageOption.size() + 1);
            arguments.removeAt(index);
        } else if (argument == homePageOption) {
            if (index + 1 >= arguments.size())
                return false;
            homePage = arguments[index + 1];
            arguments.remove(index, 2);
        } else if (argument.startsWith(u"--"_s)) {
            return false;
        } else {
            ++index;
        }
    }
    return true;
}

} // namespace

bool ExportCommand::requested(int argc, char* argv[])
{
    return argc > 1 && (std::strncmp(argv[1], "--export", 8) == 0 ||
                        std::strcmp(argv[1], "--import-roster") == 0 ||
                        std::strcmp(argv[1], "--give-syllabus") == 0);
}

bool ExportCommand::needsGui(int argc, char* argv[])
{
    return argc > 1 && std::strcmp(argv[1], "--export-pdf") == 0;
}

int ExportCommand::run(const QStringList& commandLine, const QString& registryFilePath)
{
    if (!commandLine.isEmpty() &&
        (commandLine[0] == itemsOption || commandLine[0] == pdfOption))
        return runReport(commandLine, registryFilePath);
    if (!commandLine.isEmpty() && commandLine[0] == rosterOption)
        return runRosterImport(commandLine, registryFilePath);
    if (!commandLine.isEmpty() && commandLine[0] == syllabusOption)
        return runGiveSyllabus(commandLine, registryFilePath);
    QStringList arguments = commandLine;
    std::optional<QString> homePage;
    if (arguments.isEmpty() || (arguments[0] != csvOption && arguments[0] != xapiOption))
        return usage();
    const bool xapi = arguments[0] == xapiOption;
    if (xapi && !takeHomePage(arguments, homePage))
        return usage();
    if (arguments.size() != 3)
        return usage();
    if (homePage && !ClassExport::isValidHomePage(*homePage))
        return complain(u"--home-page wants an http or https address: "_s + *homePage, ExitUsage);
    const QString& courseId = arguments[1];
    const QString& filePath = arguments[2];
    const RegistrySnapshot registry = RegistrySnapshot::readFile(registryFilePath);
    const std::optional<ClassReport> report = ClassProgress::read(registry, courseId);
    if (!report)
        return complain(u"no course \""_s + courseId + u"\" is registered"_s, ExitFailure);
    const QString accountHomePage = homePage.value_or(ClassExport::accountHomePage(registry));
    if (xapi && !ClassExport::isValidHomePage(accountHomePage))
        return complain(u"the registry's XapiHomePage is no http or https address: "_s +
                            accountHomePage,
                        ExitFailure);
    QStringList dropped;
    const QByteArray contents =
        ClassExport::render(*report, xapi ? ClassExport::Format::Xapi : ClassExport::Format::Csv,
                            accountHomePage, &dropped);
    const std::optional<QString> failure = filePath == u"-"_s
                                               ? writeStandardOutput(contents)
                                               : ClassExport::writeFile(filePath, contents);
    if (failure)
        return complain(u"cannot write "_s + filePath + u": "_s + *failure, ExitFailure);
    // The file holds the others; each student left out is named, and the run did not succeed.
    for (const QString& line : std::as_const(dropped))
        complain(u"no statements for "_s + line, ExitFailure);
    return dropped.isEmpty() ? EXIT_SUCCESS : ExitFailure;
}

int ExportCommand::runReport(const QStringList& arguments, const QString& registryFilePath)
{
    if (arguments.size() != 3)
        return usage();
    const QString& courseId = arguments[1];
    const QString& filePath = arguments[2];
    const std::optional<ClassReport> report =
        ClassProgress::read(RegistrySnapshot::readFile(registryFilePath), courseId);
    if (!report)
        return complain(u"no course \""_s + courseId + u"\" is registered"_s, ExitFailure);
    const ItemAnalysisReport items = ItemAnalysis::read(*report);
    std::optional<QString> failure;
    if (arguments[0] == itemsOption) {
        const QByteArray contents = ItemAnalysis::csv(items);
        failure = filePath == u"-"_s ? writeStandardOutput(contents)
                                     : ClassExport::writeFile(filePath, contents);
    } else {
        failure = PrintedReport::writePdf(
            PrintedReport::html(*report, items, QDateTime::currentDateTime()), filePath);
    }
    if (failure)
        return complain(u"cannot write "_s + filePath + u": "_s + *failure, ExitFailure);
    return EXIT_SUCCESS;
}

int ExportCommand::runRosterImport(const QStringList& arguments, const QString& registryFilePath)
{
    if (arguments.size() != 3)
        return usage();
    const RosterImport::Result result =
        RosterImport::run(registryFilePath, arguments[1], arguments[2]);
    if (!result.failure.isEmpty() && result.rows.isEmpty())
        return complain(result.failure, ExitFailure);
    printLines(result.lines());
    return result.succeeded() ? EXIT_SUCCESS : ExitFailure;
}

int ExportCommand::runGiveSyllabus(const QStringList& commandLine, const QString& registryFilePath)
{
    QStringList arguments = commandLine.mid(1);
    const bool makeCurrent = arguments.removeAll(currentOption) > 0;
    for (const QString& argument : std::as_const(arguments)) {
        if (argument.startsWith(u"--"_s))
            return usage();
    }
    if (arguments.size() < 2)
        return usage();
    const GiveSyllabus::Result result = GiveSyllabus::run(
        registryFilePath, arguments[0], arguments[1], arguments.mid(2), makeCurrent);
    if (!result.failure.isEmpty() && result.rows.isEmpty())
        return complain(result.failure, ExitFailure);
    printLines(result.lines());
    return result.succeeded() ? EXIT_SUCCESS : ExitFailure;
}
