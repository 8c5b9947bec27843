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

int complain(const QString& text, int status)
{
    std::fprintf(stderr, "rollbook: %s\n", text.toLocal8Bit().constData());
    return status;
}

int usage()
{
    std::fputs("usage: rollbook [--export-csv COURSEID FILE | --export-xapi COURSEID FILE]\n",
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

} // namespace

bool ExportCommand::requested(int argc, char* argv[])
{
    return argc > 1 && std::strncmp(argv[1], "--export", 8) == 0;
}

int ExportCommand::run(const QStringList& arguments, const QString& registryFilePath)
{
    if (arguments.size() != 3 || (arguments[0] != csvOption && arguments[0] != xapiOption))
        return usage();
    const QString& courseId = arguments[1];
    const QString& filePath = arguments[2];
    const std::optional<ClassReport> report =
        ClassProgress::read(RegistrySnapshot::readFile(registryFilePath), courseId);
    if (!report)
        return complain(u"no course \""_s + courseId + u"\" is registered"_s, ExitFailure);
    const auto format =
        arguments[0] == csvOption ? ClassExport::Format::Csv : ClassExport::Format::Xapi;
    const QByteArray contents = ClassExport::render(*report, format);
    const std::optional<QString> failure = filePath == u"-"_s
                                               ? writeStandardOutput(contents)
                                               : ClassExport::writeFile(filePath, contents);
    if (failure)
        return complain(u"cannot write "_s + filePath + u": "_s + *failure, ExitFailure);
    return EXIT_SUCCESS;
}
