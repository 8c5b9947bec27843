#include "ClassFixture.h"

#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/Registry.h"
#include "course/Task.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 minute = 60 * 1000;

Task* taskOf(Course& course, qint32 id)
{
    return static_cast<Task*>(course.GetObject(ObjectType::Task, id));
}

} // namespace

// The questions the students answer below, for the item analysis.
const QStringList questions = {
    u"INSERT INTO Question (ID, TaskID, Number, Type, Question, AnswerInt) VALUES "
    "(1, 1001, 1, 1, 'Ctrl+S saves the file.', 1), "
    "(2, 1000, 1, 2, 'Which menu holds \"Open\"?', 1), "
    "(3, 1000, 2, 2, 'Where does Save As live, in the File menu or the Edit menu?', 1), "
    "(4, 1010, 1, 1, 'An asterisk marks unsaved changes.', 1)"_s};

ClassFixture::ClassFixture()
    : services(std::make_unique<TestServices>()),
      course(std::make_unique<CourseFixture>(*services, questions))
{
    ready = registerClass() && makeJournal(u"ann"_s) && makeJournal(u"bob"_s) &&
            makeJournal(u"cy"_s) && workAsAnn() && workAsBob();
    if (!ready)
        return;
    QDir().mkpath(studentDir(u"dan"_s));
    CourseFixture::WriteFile(journal(u"eve"_s), "This is no database, only text.\n");
}

ClassFixture::~ClassFixture() = default;

QString ClassFixture::registryPath() const
{
    return services->globals.RegistryPath;
}

QString ClassFixture::studentDir(const QString& studentId) const
{
    return services->Dir() + u"/class/"_s + studentId;
}

QString ClassFixture::journal(const QString& studentId) const
{
    return studentDir(studentId) + u"/Journal.mdb"_s;
}

bool ClassFixture::registerClass() const
{
    Registry registry;
    const QString dir = course->courseDir;
    if (!registry.AddCourse(u"LINUX"_s, u"Linux Text"_s, dir, dir + u"/LabFiles"_s,
                            dir + u"/Answers"_s))
        return false;
    const QList<std::pair<QString, QString>> students = {{u"ann"_s, u"Ann Lee"_s},
                                                         {u"bob"_s, u"Ray, Bob"_s},
                                                         {u"cy"_s, u"Cy \"C\" Oh"_s},
                                                         {u"dan"_s, u"=Dan Roe"_s},
                                                         {u"eve"_s, u"Eve Ng"_s}};
    for (const auto& [id, name] : students) {
        if (!registry.AddStudent(id, name, studentDir(id)))
            return false;
    }
    return true;
}

bool ClassFixture::makeJournal(const QString& studentId) const
{
    QDir().mkpath(studentDir(studentId));
    return QFile::copy(course->courseDir + u"/Course.mdb"_s, journal(studentId));
}

bool ClassFixture::workAsAnn() const
{
    Course ann;
    if (!ann.Init(studentDir(u"ann"_s), QString()))
        return false;
    services->clock.Advance(1 * minute); // 09:31
    const bool first = ann.RecordAnswer(1001, 1, 1, QString(), true, true, true, false) &&
                       ann.RecordAnswer(1001, 1, 1, QString(), false, true, true, false) &&
                       ann.TaskDone(*taskOf(ann, 1001), false);
    services->clock.Advance(14 * minute); // 09:45
    return first && ann.RecordAnswer(1000, 2, 1, QString(), false, true, true, false) &&
           ann.RecordAnswer(1000, 3, 2, QString(), false, false, true, false) &&
           ann.TaskDone(*taskOf(ann, 1000), false);
}

bool ClassFixture::workAsBob() const
{
    Course bob;
    if (!bob.Init(studentDir(u"bob"_s), QString()))
        return false;
    services->clock.Advance(15 * minute); // 10:00
    const bool skipped = bob.RecordAnswer(1010, 4, 0, QString(), true, false, false, false) &&
                         bob.TaskDone(*taskOf(bob, 1002), true);
    services->clock.Advance(10 * minute); // 10:10
    return skipped && bob.TaskDone(*taskOf(bob, 1010), false);
}
