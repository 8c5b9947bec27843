// The syllabus import against hostile files: a syllabus of 100,000 items the course lacks must
// come to its one question quickly, and a named pipe under a .syl name must be refused at once.
#include "BenchSupport.h"
#include "CourseFixture.h"
#include "TestServices.h"
#include "common/Dialogs.h"
#include "course/Course.h"
#include "session/Session.h"
#include "syllabus/Syllabus.h"
#include "syllabus/SyllabusFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr int Items = 100000;

QByteArray MissingItems()
{
    QByteArray bytes = "\"Linux Text\",\"1.0\"\r\n\"Other version\"\r\n";
    for (int id = 0; id < Items; ++id)
        bytes += "4," + QByteArray::number(100000 + id) + "\r\n";
    return bytes;
}

double Milliseconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    TestServices t;
    CourseFixture fixture(t);
    if (!fixture.OpenForStudent(t))
        qFatal("the fixture course did not open");
    const QString file = t.Dir() + QStringLiteral("/missing.syl");
    CourseFixture::WriteFile(file, MissingItems());
    t.dialogs.Answer(MsgBox::No);
    QElapsedTimer timer;
    timer.start();
    Syllabus syllabus;
    syllabus.Import(file);
    const double missing = Milliseconds(timer);
    const QStringList prompts = t.dialogs.TakeTranscript();
    std::printf("import of %d missing items: %.1f ms, %lld question(s), %lld log line(s)\n", Items,
                missing, static_cast<long long>(prompts.size()),
                static_cast<long long>(t.LogLines().size()));

    const QString pipe = t.Dir() + QStringLiteral("/pipe.syl");
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) != 0)
        qFatal("cannot make a pipe");
    timer.restart();
    syllabus.Import(pipe);
    const double refused = Milliseconds(timer);
    t.dialogs.TakeTranscript();
    std::printf("refusing a named pipe: %.3f ms\n", refused);
    BenchResult(QStringLiteral("syllabus import, 100,000 missing items (ms)"), missing, -1, 5000);
    BenchResult(QStringLiteral("syllabus import refusing a pipe (ms)"), refused, -1, 100);
    appSession().CurrentCourse.reset();
    return prompts.size() == 1 ? 0 : 1;
}
