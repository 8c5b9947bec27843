#include "BenchSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <limits>

int SilentDialogs::MessageBox(PromptKind, const QString&, const QString& text, int buttons)
{
    ++prompts;
    std::fprintf(stderr, "prompt: %s\n", qPrintable(text));
    return (buttons & 0xF) == MsgBox::YesNo ? MsgBox::No : MsgBox::Ok;
}

namespace {

bool Run(const QStringList& arguments)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool.start(QStringLiteral(KORILO_COURSE_TOOL), arguments);
    if (!tool.waitForFinished(600000) || tool.exitCode() != 0) {
        std::fprintf(stderr, "korilo-course %s failed\n",
                     qPrintable(arguments.join(QLatin1Char(' '))));
        return false;
    }
    return true;
}

} // namespace

QString CompiledCourse(const QString& name, int goals, int skills, int tasks, int questions)
{
    const QString root = QStringLiteral(KORILO_BENCH_DATA) + QLatin1Char('/') + name;
    const QString compiled = root + QStringLiteral("/compiled");
    if (QFile::exists(compiled + QStringLiteral("/Course.mdb")))
        return compiled;
    QDir(root).removeRecursively();
    const QString source = root + QStringLiteral("/source");
    if (!Run({QStringLiteral("generate"), source, QStringLiteral("--goals"), QString::number(goals),
              QStringLiteral("--skills"), QString::number(skills), QStringLiteral("--tasks"),
              QString::number(tasks), QStringLiteral("--questions"), QString::number(questions)}) ||
        !Run({QStringLiteral("build"), source + QStringLiteral("/course.yaml"),
              QStringLiteral("-o"), compiled}))
        return {};
    return compiled;
}

QString FreshJournal(const QString& courseDir, const QString& studentDir)
{
    QDir().mkpath(studentDir);
    const QString journal = studentDir + QStringLiteral("/Journal.mdb");
    QFile::remove(journal);
    QFile::copy(courseDir + QStringLiteral("/Course.mdb"), journal);
    return studentDir;
}

double BestOf(int runs, const std::function<void()>& work)
{
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

void BenchResult(const QString& measure, double figure, double peer, double target)
{
    std::printf("TABLE|%s|%.3f|%.3f|%.3f\n", qPrintable(measure), figure, peer, target);
}

LargeCourseBench::LargeCourseBench()
    : courseDir(CompiledCourse(QStringLiteral("large"), 50, 200, 1000, 10))
{
    if (courseDir.isEmpty())
        return;
    globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    globals.RegistryPath = work.filePath(QStringLiteral("registry.reg"));
    globals.ErrorLogPath = work.filePath(QStringLiteral("KoErrors.txt"));
    globals.CoursePath = courseDir;
    services = std::make_unique<Services>(globals, dialogs, clock);
    studentDir = FreshJournal(courseDir, work.filePath(QStringLiteral("student")));
    ready = true;
}
