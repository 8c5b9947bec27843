// The same_as_answer check of a lab file of 1 MB against its answer, beside cmp comparing the
// same two files: both read the whole of both files. Target: at most 1.5 times cmp's time. Also
// prints the check's time when the answer differs in its line ends only, so that every line is
// compared one by one.
#include "BenchSupport.h"
#include "course/LabCheckRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int Runs = 15;

QByteArray MegabyteOfLines()
{
    QByteArray text;
    for (int line = 0; text.size() < 1024 * 1024; ++line)
        text += "Line " + QByteArray::number(line) + " of the shopping list: milk, bread, eggs\n";
    return text;
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

bool Check(const LabCheckPlaces& places)
{
    LabCheck check;
    check.kind = LabCheck::Kind::SameAsAnswer;
    check.File = QStringLiteral("list.txt");
    return LabCheckRunner::Run(check, places).passed;
}

bool Cmp(const LabCheckPlaces& places)
{
    QProcess cmp;
    cmp.start(QStringLiteral("cmp"),
              {QStringLiteral("-s"), places.taskDir + QStringLiteral("/list.txt"),
               places.answerDir + QStringLiteral("/list.txt")});
    return cmp.waitForFinished(60000) && cmp.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const LabCheckPlaces places{dir.filePath(QStringLiteral("work")),
                                dir.filePath(QStringLiteral("answer")), dir.path()};
    QDir().mkpath(places.taskDir);
    QDir().mkpath(places.answerDir);
    const QByteArray text = MegabyteOfLines();
    if (!Write(places.taskDir + QStringLiteral("/list.txt"), text) ||
        !Write(places.answerDir + QStringLiteral("/list.txt"), text)) {
        std::fprintf(stderr, "bench_labcheck: cannot write the files in %s\n",
                     qPrintable(dir.path()));
        return 1;
    }
    bool passed = true;
    const double check = BestOf(Runs, [&] { passed = Check(places) && passed; });
    bool same = true;
    const double cmp = BestOf(Runs, [&] { same = Cmp(places) && same; });
    if (!passed || !same) {
        std::fprintf(stderr, "bench_labcheck: the files were not found the same\n");
        return 1;
    }
    Write(places.answerDir + QStringLiteral("/list.txt"), QByteArray(text).replace("\n", "\r\n"));
    const double lineByLine = BestOf(Runs, [&] { passed = Check(places) && passed; });
    std::printf("same_as_answer, 1 MB, equal files: %.3f ms; cmp -s: %.3f ms; ratio %.2f\n", check,
                cmp, check / cmp);
    std::printf("same_as_answer, 1 MB, line ends differ (every line compared): %.3f ms%s\n",
                lineByLine, passed ? "" : " (FAILED: not found the same)");
    BenchResult(QStringLiteral("same_as_answer check, 1 MB, vs cmp"), check, cmp, 1.5);
    return passed ? 0 : 1;
}
