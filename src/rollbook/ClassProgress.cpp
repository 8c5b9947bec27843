#include "ClassProgress.h"

#include "JournalReader.h"
#include "RegistrySnapshot.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString productKeyPath = u"\\Software\\Merrow\\Korilo"_s;
const QString studentsKeyPath = u"\\Software\\Merrow\\Korilo\\Students"_s;

QString childKeyPath(const QString& parentPath, const QString& name)
{
    return parentPath + u'\\' + name;
}

// The course ID as the registry spells it, when a roster or a named course key has it.
std::optional<QString> registeredCourseId(const RegistrySnapshot& registry, const QString& id)
{
    const auto sameId = [&](const QString& name) {
        return name.compare(id, Qt::CaseInsensitive) == 0;
    };
    const QStringList rosters = registry.subKeyNames(studentsKeyPath);
    if (const auto found = std::find_if(rosters.cbegin(), rosters.cend(), sameId);
        found != rosters.cend())
        return *found;
    const QStringList courses = registry.subKeyNames(productKeyPath);
    const auto found = std::find_if(courses.cbegin(), courses.cend(), sameId);
    if (found != courses.cend() && registry.value(childKeyPath(productKeyPath, *found), u"NAME"_s))
        return *found;
    return std::nullopt;
}

StudentProgress registeredStudent(const RegistrySnapshot& registry, const QString& rosterPath,
                                  const QString& studentId)
{
    const QString keyPath = childKeyPath(rosterPath, studentId);
    StudentProgress student;
    student.studentId = studentId;
    student.name = registry.value(keyPath, u"NAME"_s).value_or(QString());
    const QString directory = registry.value(keyPath, u"PATH"_s).value_or(QString());
    if (!directory.isEmpty())
        student.journalPath = JournalReader::journalPath(directory);
    return student;
}

void readJournal(StudentProgress& student)
{
    if (student.journalPath.isEmpty()) {
        student.journal.status = JournalStatus::Missing;
        student.journal.problem = u"no student directory is registered"_s;
        return;
    }
    student.journal = JournalReader::readSummary(student.journalPath);
}

} // namespace

std::optional<ClassReport> ClassProgress::roster(const RegistrySnapshot& registry,
                                                 const QString& courseId)
{
    const std::optional<QString> id = registeredCourseId(registry, courseId);
    if (!id)
        return std::nullopt;
    ClassReport report;
    report.courseId = *id;
    const QString name =
        registry.value(childKeyPath(productKeyPath, *id), u"NAME"_s).value_or(QString());
    report.courseName = name.isEmpty() ? *id : name;
    const QString rosterPath = childKeyPath(studentsKeyPath, *id);
    for (const QString& studentId : registry.subKeyNames(rosterPath))
        report.students.append(registeredStudent(registry, rosterPath, studentId));
    return report;
}

std::optional<ClassReport> ClassProgress::read(const RegistrySnapshot& registry,
                                               const QString& courseId)
{
    std::optional<ClassReport> report = roster(registry, courseId);
    if (report)
        readJournals(report->students);
    return report;
}

// One after another: readers on more threads only contended (measured on 15 cores, 200
// journals: 60 ms on one thread, 75 to 85 on two, 100 on four, 160 on fifteen).
void ClassProgress::readJournals(QList<StudentProgress>& students)
{
    for (StudentProgress& student : students)
        readJournal(student);
}

QString journalStatusText(JournalStatus status)
{
    switch (status) {
    case JournalStatus::Read:
        return u"Read"_s;
    case JournalStatus::Missing:
        return u"Not found"_s;
    case JournalStatus::Unreadable:
        break;
    }
    return u"Cannot be read"_s;
}
