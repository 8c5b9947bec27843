#include "ExportCommand.h"

#include "ClassExport.h"
#include "ClassProgress.h"
#include "RegistrySnapshot.h"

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

int complain(const QString& text, int status)
{
    std::fprintf(stderr, "rollbook: %s\n", text.toLocal8Bit().constData());
    return status;
}

int usage()
{
    std::fputs("usage: rollbook [--export-csv COURSEID FILE | --export-xapi [--home-page URL] "
               "COURSEID FILE]\n",
               stderr);
    return ExitUsage;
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
    return argc > 1 && std::strncmp(argv[1], "--export", 8) == 0;
}

int ExportCommand::run(const QStringList& commandLine, const QString& registryFilePath)
{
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
