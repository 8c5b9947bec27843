#include "ClassProgress.h"

#include "JournalReader.h"
#include "RegistrySnapshot.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString productKeyPath = u"\\Software\\Merrow\\Korilo"_s;
const QString studentsKeyPath = u"\\Software\\Merrow\\Korilo\\Students"_s;
// Beyond this many journals per thread, another thread pays for its start.
constexpr qsizetype journalsPerThread = 8;
// Measured on 15 cores: past four threads the reads only contend (SQLite's and the file
// system's locks), and fifteen took three times as long as one.
constexpr qsizetype mostThreads = 4;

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

// Each thread takes the next unread student until none is left; every student has a slot of
// their own, so the threads share nothing else.
void ClassProgress::readJournals(QList<StudentProgress>& students)
{
    const qsizetype wanted = students.size() / journalsPerThread + 1;
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    const qsizetype threadCount = std::min({wanted, cores, mostThreads});
    // Detached here, once: the threads must not make the list copy itself.
    StudentProgress* const rows = students.data();
    const qsizetype count = students.size();
    std::atomic<qsizetype> next = 0;
    const auto work = [&] {
        for (qsizetype index = next++; index < count; index = next++)
            readJournal(rows[index]);
    };
    std::vector<std::jthread> helpers;
    for (qsizetype helper = 1; helper < threadCount; ++helper)
        helpers.emplace_back(work);
    work();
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
