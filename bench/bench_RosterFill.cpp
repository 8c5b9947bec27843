// Filling the student roster from the registry file with 10 and with 1,000 registered students.
// Growth must be linear: the 1,000-student fill may take at most 120 times the 10-student one.
#include "BenchServices.h"
#include "BenchSupport.h"
#include "session/Session.h"
#include "students/StudentRoster.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

void WriteRoster(const QString& path, int students)
{
    QByteArray text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\LINUX]\n"
                      "\"Name\"=\"Bench\"\n\n";
    for (int n = 0; n < students; ++n) {
        const QByteArray id = QByteArray("s") + QByteArray::number(n).rightJustified(5, '0');
        text += "[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\Students\\LINUX\\" + id + "]\n";
        text += "\"Name\"=\"Student " + id + "\"\n\"Path\"=\"/home/korilo/" + id + "\"\n\n";
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the registry file");
    file.write(text);
}

double FillTime(BenchServices& bench, int students)
{
    WriteRoster(bench.globals.RegistryPath, students);
    StudentRoster roster(appSession(), nullptr);
    roster.Fill(); // reads the file once, as the window's first fill does
    if (roster.Entries().size() != students)
        qFatal("the roster lists %d students, not %d", int(roster.Entries().size()), students);
    return BestOf(25, [&](int) { roster.Fill(); });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    BenchServices bench;
    const double small = FillTime(bench, 10);
    const double large = FillTime(bench, 1000);
    std::printf("roster fill, 10 students:    %8.3f ms\n", small);
    std::printf("roster fill, 1,000 students: %8.3f ms\n", large);
    std::printf("ratio 1,000 / 10: %.1f (linear growth: <= 120)\n", large / small);
    BenchResult(QStringLiteral("roster fill, 1,000 against 10 students (ms)"), large, small, 120);
    return 0;
}
