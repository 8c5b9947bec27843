#include "CourseCommandLine.h"

#include "CourseRegistration.h"
#include "CourseTool.h"
#include "common/CommandLine.h"

namespace {

const QString Register = QStringLiteral("register");
const QString Unregister = QStringLiteral("unregister");

CommandLine::ProgramInfo CourseToolInfo()
{
    return {
        QStringLiteral("korilo-course"),
        QStringLiteral(
            "Compiles, checks and registers Korilo Workshop courses.\n\n"
            "Commands:\n"
            "  build <course.yaml> [-o <dir>]     compile a course source into <dir>/Course.mdb\n"
            "  check <course dir>                 check a compiled course\n"
            "  check --drive [--timeout <seconds>] <course dir>\n"
            "                                     check, then drive every lab on the X display\n"
            "  dump <Course.mdb>                  print a compiled course as YAML\n"
            "  generate <dir> [--goals N] [--skills N] [--tasks N] [--questions N]\n"
            "                                     write a large made-up course source\n"
            "  register [--registry FILE] [--multi-user | --single-user] [--student-dir DIR]\n"
            "           <course dir>              register a compiled course, so korilon opens it\n"
            "                                     by its course ID (an existing entry is updated;\n"
            "                                     values not named on the command line stay)\n"
            "  unregister [--registry FILE] <course ID or course dir>\n"
            "                                     remove a course's registration; its students'\n"
            "                                     entries stay"),
        QStringLiteral(
            "KORILO_REGISTRY  the registry file that register and unregister change\n"
            "XDG_CONFIG_HOME  else the registry file is $XDG_CONFIG_HOME/korilo/registry.reg\n"
            "DISPLAY          the X display check --drive drives the labs on; without one it "
            "runs under xvfb-run"),
        QStringLiteral("~/.config/korilo/registry.reg  the registry file korilon reads\n"
                       "<course dir>/Course.mdb, LabFiles/, Answers/  a compiled course")};
}

struct RegistrationCommand
{
    CourseRegistration::Options options;
    QString course;
};

// Parses the arguments after "register" or "unregister"; gives the exit status on an error.
std::optional<int> ParseRegistration(const QString& command, const QStringList& arguments,
                                     RegistrationCommand& parsed)
{
    QCommandLineParser parser;
    const QCommandLineOption registry(QStringLiteral("registry"),
                                      QStringLiteral("The registry file to change."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption multiUser(QStringLiteral("multi-user"),
                                       QStringLiteral("Students sign in with a password."));
    const QCommandLineOption singleUser(
        QStringLiteral("single-user"),
        QStringLiteral("Students sign in without a password (the default of a new course)."));
    const QCommandLineOption studentDir(QStringLiteral("student-dir"),
                                        QStringLiteral("New students' directories go below DIR."),
                                        QStringLiteral("DIR"));
    parser.addOption(registry);
    if (command == Register) {
        parser.addOption(multiUser);
        parser.addOption(singleUser);
        parser.addOption(studentDir);
        parser.addPositionalArgument(QStringLiteral("COURSE-DIR"),
                                     QStringLiteral("A compiled course directory."));
    } else {
        parser.addPositionalArgument(QStringLiteral("COURSE"),
                                     QStringLiteral("A course ID or compiled course directory."));
    }
    const CommandLine::ProgramInfo info{QStringLiteral("korilo-course ") + command,
                                        CourseToolInfo().description, QString(), QString()};
    if (const std::optional<int> status =
            CommandLine::Parse(parser, info, QStringList{info.name} + arguments))
        return status;
    if (parser.positionalArguments().size() != 1)
        return CommandLine::Refuse(parser, info, QStringLiteral("one course expected"));
    parsed.course = parser.positionalArguments().constFirst();
    parsed.options.registryFile = parser.value(registry);
    if (command == Register && parser.isSet(multiUser) && parser.isSet(singleUser))
        return CommandLine::Refuse(parser, info,
                                   QStringLiteral("--multi-user and --single-user exclude each "
                                                  "other"));
    if (command == Register && (parser.isSet(multiUser) || parser.isSet(singleUser)))
        parsed.options.multiUser = parser.isSet(multiUser);
    parsed.options.studentDirectory = command == Register ? parser.value(studentDir) : QString();
    return std::nullopt;
}

int RunRegistration(const QString& command, const QStringList& arguments, QTextStream& out,
                    QTextStream& err)
{
    RegistrationCommand parsed;
    if (const std::optional<int> status = ParseRegistration(command, arguments, parsed))
        return *status;
    const int status =
        command == Register
            ? CourseRegistration::Register(parsed.course, parsed.options, out, err)
            : CourseRegistration::Unregister(parsed.course, parsed.options, out, err);
    out.flush();
    err.flush();
    return status;
}

} // namespace

namespace CourseCommandLine {

int Run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    // Options after the command are the command's own.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    parser.addPositionalArgument(QStringLiteral("COMMAND"),
                                 QStringLiteral("build, check, dump, generate, register or "
                                                "unregister, with its arguments."),
                                 QStringLiteral("COMMAND [ARGUMENTS...]"));
    const CommandLine::ProgramInfo info = CourseToolInfo();
    if (const std::optional<int> status = CommandLine::Parse(parser, info, arguments))
        return *status;
    const QStringList commandLine = parser.positionalArguments();
    if (commandLine.isEmpty())
        return CommandLine::Refuse(parser, info, QStringLiteral("a command is needed"));
    const QString& command = commandLine.constFirst();
    if (command == Register || command == Unregister)
        return RunRegistration(command, commandLine.mid(1), out, err);
    return CourseTool::Run(commandLine, out, err);
}

} // namespace CourseCommandLine
