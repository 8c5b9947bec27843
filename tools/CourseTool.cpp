#include "CourseTool.h"

#include "CourseChecker.h"
#include "CourseDatabase.h"
#include "CourseDrive.h"
#include "CourseGenerator.h"
#include "CourseNumbering.h"
#include "CourseOutput.h"
#include "Diagnostics.h"
#include "YamlCourseReader.h"
#include "YamlCourseWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

const char* const Usage =
    "usage: korilo-course build <course.yaml> [-o <dir>]\n"
    "       korilo-course check <course dir>\n"
    "       korilo-course check --drive [--timeout <seconds>] <course dir>\n"
    "       korilo-course dump <Course.mdb>\n"
    "       korilo-course generate <dir> [--goals N] [--skills N] [--tasks N] [--questions N]\n";

const QString DatabaseName = QStringLiteral("Course.mdb");

void Print(QTextStream& stream, const QStringList& lines)
{
    for (const QString& line : lines)
        stream << line << '\n';
    stream.flush();
}

QString Counts(const CourseModel& model)
{
    return QStringLiteral("%1 goals, %2 skills, %3 tasks, %4 questions")
        .arg(model.goals.size())
        .arg(model.skills.size())
        .arg(model.tasks.size())
        .arg(model.questions.size());
}

QString Errors(int count)
{
    return count == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errors").arg(count);
}

QString DatabasePathOf(const QString& courseDir)
{
    if (QFileInfo(courseDir).isFile() || courseDir.endsWith(QLatin1String(".mdb")))
        return courseDir;
    return QDir(courseDir).filePath(DatabaseName);
}

// Set in the environment of a drive run that was started again under xvfb-run, so that one
// cannot start another.
const char* const UnderXvfbMarker = "KORILO_COURSE_UNDER_XVFB";
constexpr qint64 DefaultWindowWaitMs = 45000;

// "check --drive [--timeout <seconds>] <course dir>", options in any order.
bool ParseDrive(const QStringList& args, QString& courseDir, qint64& windowWaitMs)
{
    bool drive = false;
    windowWaitMs = DefaultWindowWaitMs;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--drive")) {
            drive = true;
        } else if (args[i] == QLatin1String("--timeout") && i + 1 < args.size()) {
            bool ok = false;
            const int seconds = args[++i].toInt(&ok);
            if (!ok || seconds < 1 || seconds > 3600)
                return false;
            windowWaitMs = qint64(seconds) * 1000;
        } else if (args[i].startsWith(QLatin1String("--")) || !courseDir.isEmpty()) {
            return false;
        } else {
            courseDir = args[i];
        }
    }
    return drive && !courseDir.isEmpty();
}

// Runs this same command again on a virtual X server of its own, in place of this process; gives
// back only when that could not be done.
int RerunUnderXvfb(const QString& xvfbRun, const QStringList& arguments, QTextStream& err)
{
    std::vector<QByteArray> texts{QFile::encodeName(xvfbRun), "-a", "-s", "-screen 0 1280x1024x24",
                                  QFile::encodeName(QCoreApplication::applicationFilePath())};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    qputenv(UnderXvfbMarker, "1");
    err.flush();
    std::fflush(nullptr);
    ::execv(argv.front(), argv.data());
    err << "korilo-course check --drive: cannot run " << xvfbRun << ": " << std::strerror(errno)
        << '\n';
    return 1;
}

int Generate(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty() || args.size() % 2 == 0) {
        err << Usage;
        return 2;
    }
    CourseGenerator::Sizes sizes;
    for (int i = 1; i < args.size(); i += 2) {
        bool ok = false;
        const int value = args[i + 1].toInt(&ok);
        const QString& option = args[i];
        int* target = option == QLatin1String("--goals")       ? &sizes.goals
                      : option == QLatin1String("--skills")    ? &sizes.skills
                      : option == QLatin1String("--tasks")     ? &sizes.tasks
                      : option == QLatin1String("--questions") ? &sizes.questions
                                                               : nullptr;
        if (!target || !ok) {
            err << "korilo-course generate: bad option " << option << ' ' << args[i + 1] << '\n'
                << Usage;
            return 2;
        }
        *target = value;
    }
    QString error;
    if (!CourseGenerator::Generate(args[0], sizes, error)) {
        err << "korilo-course generate: " << error << '\n';
        return 1;
    }
    out << "generated " << QDir(args[0]).filePath(QStringLiteral("course.yaml")) << '\n';
    return 0;
}

// Where the program of a platform is on this machine: its def_path (or, without one, PATH) and
// file; "" when it is not there. A TaskDir program lives in each task's lab directory instead.
QString InstalledProgram(const CourseModel::Platform& platform)
{
    if (platform.defPath.isEmpty())
        return QStandardPaths::findExecutable(platform.file);
    const QFileInfo program(QDir(platform.defPath).filePath(platform.file));
    return program.isFile() && program.isExecutable() ? program.filePath() : QString();
}

bool RunsFromTaskDir(const CourseModel::Platform& platform)
{
    return platform.special.split(QLatin1Char(','))
        .contains(QLatin1String("TaskDir"), Qt::CaseInsensitive);
}

// A program that is not installed is no fault of the course, which another machine may run, but
// no lab on it can start here: the author hears of it before a student does.
QStringList MissingPrograms(const CourseModel& model, const QString& courseDir)
{
    QStringList warnings;
    for (const auto& platform : model.platforms) {
        const QString name = QStringLiteral("platform \"") + platform.name + QLatin1Char('"');
        if (!RunsFromTaskDir(platform)) {
            if (InstalledProgram(platform).isEmpty())
                warnings.append(QStringLiteral("warning: ") + name +
                                QStringLiteral(": its program ") +
                                (platform.defPath.isEmpty()
                                     ? platform.file + QStringLiteral(" is not in PATH")
                                     : QDir(platform.defPath).filePath(platform.file) +
                                           QStringLiteral(" does not exist or cannot be run")) +
                                QStringLiteral(" on this machine, so its labs cannot start here"));
            continue;
        }
        for (const auto& link : model.taskPlatforms) {
            const auto task = std::find_if(model.tasks.begin(), model.tasks.end(),
                                           [&](const auto& t) { return t.id == link.taskId; });
            if (link.targetId != platform.id || task == model.tasks.end())
                continue;
            const QString relative = QStringLiteral("LabFiles/") + TaskDirName(task->number) +
                                     QLatin1Char('/') + platform.file;
            const QFileInfo program(QDir(courseDir).filePath(relative));
            if (!program.isFile() || !program.isExecutable())
                warnings.append(QStringLiteral("warning: ") + name +
                                QStringLiteral(": its program ") + relative +
                                QStringLiteral(" (special TaskDir) does not exist or cannot be "
                                               "run, so the labs of ") +
                                RowLabel(QStringLiteral("Task"), task->id, task->name) +
                                QStringLiteral(" cannot start"));
        }
    }
    return warnings;
}

} // namespace

int CourseTool::Build(const QString& source, const QString& outputDir, QTextStream& out,
                      QTextStream& err)
{
    Diagnostics diagnostics(source);
    CourseModel model;
    const QString sourceDir = QFileInfo(source).absolutePath();
    if (YamlCourseReader::Read(source, model, diagnostics)) {
        CourseNumbering::Complete(model, diagnostics);
        CourseChecker::Check(model, sourceDir, diagnostics);
        CourseOutput::CheckSourceTrees(sourceDir, diagnostics);
    }
    if (diagnostics.HasErrors()) {
        Print(err, diagnostics.Messages());
        err << source << ": " << Errors(diagnostics.Count()) << "; " << DatabaseName
            << " not written\n";
        return 1;
    }
    QString error;
    if (!CourseOutput::Write(model, sourceDir, outputDir, error)) {
        err << "korilo-course build: " << error << '\n';
        return 1;
    }
    out << "built " << QDir(outputDir).filePath(DatabaseName) << ": " << Counts(model) << '\n';
    return 0;
}

int CourseTool::Check(const QString& courseDir, QTextStream& out, QTextStream& err)
{
    const QString path = DatabasePathOf(courseDir);
    Diagnostics diagnostics;
    CourseModel model;
    if (CourseDatabase::Read(path, model, diagnostics))
        CourseChecker::Check(model, QFileInfo(path).absolutePath(), diagnostics);
    if (diagnostics.HasErrors()) {
        Print(err, diagnostics.Messages());
        err << path << ": " << Errors(diagnostics.Count()) << '\n';
        return 1;
    }
    out << path << ": OK, course " << model.course.courseId << " \"" << model.course.name
        << "\": " << Counts(model) << '\n';
    for (const auto& platform : model.platforms) {
        if (platform.special.split(QLatin1Char(','))
                .contains(QLatin1String("Wayland"), Qt::CaseInsensitive))
            out << "note: platform \"" << platform.name
                << "\" keeps the native Wayland session (special Wayland): in such a session its "
                   "labs start where no window can be found, saved or closed by keys, so students "
                   "are told to work them by hand\n";
    }
    Print(out, MissingPrograms(model, QFileInfo(path).absolutePath()));
    return 0;
}

int CourseTool::Drive(const QString& courseDir, qint64 windowWaitMs, const QStringList& arguments,
                      QTextStream& out, QTextStream& err)
{
    const bool hasDisplay = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool rerun = qEnvironmentVariableIsSet(UnderXvfbMarker);
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (!hasDisplay && !rerun && !xvfbRun.isEmpty() &&
        !QCoreApplication::applicationFilePath().isEmpty()) {
        out.flush();
        return RerunUnderXvfb(xvfbRun, arguments, err);
    }
    const int checked = Check(courseDir, out, err);
    if (checked != 0)
        return checked;
    if (!hasDisplay) {
        err << (rerun ? "korilo-course check --drive: xvfb-run started no X display\n"
                      : "korilo-course check --drive: no X display to drive the labs on: DISPLAY "
                        "is not set and xvfb-run is not installed (Debian package xvfb)\n");
        return 1;
    }
    return CourseDrive::Run(DatabasePathOf(courseDir), windowWaitMs, out, err);
}

int CourseTool::Dump(const QString& database, QTextStream& out, QTextStream& err)
{
    Diagnostics diagnostics;
    CourseModel model;
    QString yaml;
    if (CourseDatabase::Read(DatabasePathOf(database), model, diagnostics))
        YamlCourseWriter::Write(model, yaml, diagnostics);
    out << yaml;
    out.flush();
    Print(err, diagnostics.Messages());
    return diagnostics.HasErrors() ? 1 : 0;
}

int CourseTool::Run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QString command = arguments.value(0);
    const QStringList args = arguments.mid(1);
    QString courseDir;
    qint64 windowWaitMs = 0;
    int status = 2;
    if (command == QLatin1String("build") && args.size() == 1)
        status = Build(args[0], QFileInfo(args[0]).absolutePath(), out, err);
    else if (command == QLatin1String("build") && args.size() == 3 &&
             args[1] == QLatin1String("-o"))
        status = Build(args[0], args[2], out, err);
    else if (command == QLatin1String("check") && args.size() == 1 &&
             !args[0].startsWith(QLatin1String("--")))
        status = Check(args[0], out, err);
    else if (command == QLatin1String("check") && ParseDrive(args, courseDir, windowWaitMs))
        status = Drive(courseDir, windowWaitMs, arguments, out, err);
    else if (command == QLatin1String("dump") && args.size() == 1)
        status = Dump(args[0], out, err);
    else if (command == QLatin1String("generate"))
        status = Generate(args, out, err);
    else
        err << Usage;
    out.flush();
    err.flush();
    return status;
}
