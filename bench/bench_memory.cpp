// Peak resident memory of a process that opens the large benchmark course, loads its whole tree
// and shows it in a course map with every node expanded, as the Roadmap does, against a bare Qt
// Widgets program showing one window. Each runs as a process of its own on the offscreen
// platform. Prints both in MiB and their ratio (target: at most 1.5).
#include "BenchSupport.h"
#include "common/FakeClock.h"
#include "common/Globals.h"
#include "common/ProcessMemory.h"
#include "common/Services.h"
#include "course/Course.h"
#include "session/Session.h"
#include "workspace/CourseMap.h"
#include "workspace/MapImages.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <cstdio>

namespace {

// The process's peak resident set so far, in KiB; -1 when the kernel does not say.
long PeakResidentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void ShowUntilPainted(QWidget& window)
{
    window.show();
    QApplication::processEvents();
    window.grab(); // paints every visible row, as the screen would
}

int ShowWholeCourse()
{
    LargeCourseBench bench;
    if (!bench.ready)
        return 1;
    auto course = std::make_unique<Course>();
    if (!course->Init(bench.studentDir, QString()))
        return 1;
    Course* opened = course.get();
    appSession().CurrentCourse = std::move(course);
    QTreeWidget tree;
    tree.resize(520, 380);
    CourseMap& map = CourseMap::Of(&tree);
    if (!map.FillMap(MapMode::View, {opened}))
        return 1;
    // Opening a node adds the next level, which the iterator then walks into.
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        map.AddChildNodes(*it, CourseMap::NodeObject(*it), MapMode::View, true, false);
    ShowUntilPainted(tree);
    std::printf("%ld\n", PeakResidentKiB());
    appSession().CurrentCourse.reset();
    return 0;
}

int ShowBareWindow()
{
    QWidget window;
    window.resize(520, 380);
    ShowUntilPainted(window);
    std::printf("%ld\n", PeakResidentKiB());
    return 0;
}

double PeakOfChild(const QString& mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {mode});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return -1;
    const long kib = child.readAllStandardOutput().trimmed().toLong();
    return kib > 0 ? kib / 1024.0 : -1;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && qstrcmp(argv[1], "course") == 0)
        PrepareHeapForStartUp(); // as korilon's main does first
    QApplication app(argc, argv);
    if (argc == 2)
        return qstrcmp(argv[1], "course") == 0 ? ShowWholeCourse() : ShowBareWindow();
    const double course = PeakOfChild(QStringLiteral("course"));
    const double bare = PeakOfChild(QStringLiteral("bare"));
    if (course < 0 || bare < 0) {
        std::fprintf(stderr, "a measured process failed\n");
        return 1;
    }
    std::printf("peak memory, course map of the whole 1,000-task course: %.1f MiB\n", course);
    std::printf("peak memory, bare Qt Widgets window:                    %.1f MiB\n", bare);
    std::printf("ratio (target <= 1.5):                                  %.2f\n", course / bare);
    BenchResult(QStringLiteral("peak memory, whole course in a map (MiB)"), course, bare, 1.5);
    return 0;
}
