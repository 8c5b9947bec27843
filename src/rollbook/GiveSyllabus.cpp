#include "GiveSyllabus.h"

#include "ClassProgress.h"
#include "RegistrySnapshot.h"
#include "RegularFile.h"
#include "StudentAccounts.h"
#include "syllabus/SyllabusFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int courseType = 1;
constexpr int goalType = 2;
constexpr int skillType = 3;
constexpr int taskType = 4;

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

QString errorOf(sqlite3* database)
{
    return QString::fromUtf8(sqlite3_errmsg(database));
}

Statement prepare(sqlite3* database, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(database, sql, -1, &statement, nullptr);
    return Statement(statement, sqlite3_finalize);
}

bool execute(sqlite3* database, const char* sql)
{
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void bindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The journal's course: its ID, name and version, and the IDs of its goals, skills and tasks.
struct CourseItems
{
    qint64 courseId = 0;
    QString name;
    QString version;
    QSet<qint64> ids[5];
};

bool readCourse(sqlite3* database, CourseItems& items)
{
    Statement course =
        prepare(database, "SELECT ID, Name, Version FROM Course ORDER BY ID LIMIT 1");
    if (!course || sqlite3_step(course.get()) != SQLITE_ROW)
        return false;
    items.courseId = sqlite3_column_int64(course.get(), 0);
    items.name =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(course.get(), 1)));
    items.version =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(course.get(), 2)));
    const std::pair<int, const char*> tables[] = {{goalType, "SELECT ID FROM Goal"},
                                                  {skillType, "SELECT ID FROM Skill"},
                                                  {taskType, "SELECT ID FROM Task"}};
    for (const auto& [type, sql] : tables) {
        Statement rows = prepare(database, sql);
        if (!rows)
            return false;
        int step = 0;
        while ((step = sqlite3_step(rows.get())) == SQLITE_ROW)
            items.ids[type].insert(sqlite3_column_int64(rows.get(), 0));
        if (step != SQLITE_DONE)
            return false;
    }
    return true;
}

// The items the course has, each once, in the file's order; missing counts the others.
QList<SyllabusFileItem> foundItems(const CourseItems& course, const QList<SyllabusFileItem>& items,
                                   int& missing)
{
    QList<SyllabusFileItem> found;
    missing = 0;
    for (const SyllabusFileItem& item : items) {
        const bool known = item.type == courseType
                               ? item.id == course.courseId
                               : item.type >= goalType && item.type <= taskType &&
                                     course.ids[item.type].contains(item.id);
        if (!known)
            ++missing;
        else if (!found.contains(item))
            found.append(item);
    }
    return found;
}

struct Given
{
    bool replaced = false;
    int items = 0;
    int missing = 0;
};

// Stores the syllabus in the journal in one transaction: a new Syllabus row, or the items of one
// of the same name replaced, and its ToDo rows; the Student row's SyllabusID when current.
std::optional<QString> giveTo(const QString& journal, const SyllabusFileContent& syllabus,
                              bool makeCurrent, Given& given)
{
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(journal).constData(), &raw,
                                       SQLITE_OPEN_READWRITE, nullptr);
    const Connection database(raw, sqlite3_close_v2);
    if (opened != SQLITE_OK)
        return errorOf(database.get());
    sqlite3_busy_timeout(database.get(), 5000);
    if (!execute(database.get(), "BEGIN IMMEDIATE"))
        return errorOf(database.get());
    const auto fail = [&]() -> std::optional<QString> {
        const QString error = errorOf(database.get());
        execute(database.get(), "ROLLBACK");
        return error;
    };
    CourseItems course;
    if (!readCourse(database.get(), course))
        return fail();
    const QList<SyllabusFileItem> items = foundItems(course, syllabus.items, given.missing);
    given.items = int(items.size());

    qint64 syllabusId = 0;
    {
        Statement find = prepare(database.get(), "SELECT ID FROM Syllabus WHERE Name = ?1 "
                                                 "ORDER BY ID LIMIT 1");
        if (!find)
            return fail();
        bindText(find.get(), 1, syllabus.syllabusName);
        const int step = sqlite3_step(find.get());
        if (step == SQLITE_ROW)
            syllabusId = sqlite3_column_int64(find.get(), 0);
        else if (step != SQLITE_DONE)
            return fail();
    }
    given.replaced = syllabusId != 0;
    if (given.replaced) {
        Statement clear = prepare(database.get(), "DELETE FROM ToDo WHERE SyllabusID = ?1");
        if (!clear)
            return fail();
        sqlite3_bind_int64(clear.get(), 1, syllabusId);
        if (sqlite3_step(clear.get()) != SQLITE_DONE)
            return fail();
    } else {
        Statement add = prepare(database.get(), "INSERT INTO Syllabus (Name) VALUES (?1)");
        if (!add)
            return fail();
        bindText(add.get(), 1, syllabus.syllabusName);
        if (sqlite3_step(add.get()) != SQLITE_DONE)
            return fail();
        syllabusId = sqlite3_last_insert_rowid(database.get());
    }
    Statement todo = prepare(database.get(), "INSERT INTO ToDo (SyllabusID, ObjType, ObjID, "
                                             "Number) VALUES (?1, ?2, ?3, ?4)");
    if (!todo)
        return fail();
    for (qsizetype n = 0; n < items.size(); ++n) {
        sqlite3_reset(todo.get());
        sqlite3_bind_int64(todo.get(), 1, syllabusId);
        sqlite3_bind_int(todo.get(), 2, items[n].type);
        sqlite3_bind_int64(todo.get(), 3, items[n].id);
        sqlite3_bind_int64(todo.get(), 4, n + 1);
        if (sqlite3_step(todo.get()) != SQLITE_DONE)
            return fail();
    }
    if (makeCurrent) {
        Statement current =
            prepare(database.get(), "UPDATE Student SET SyllabusID = ?1 "
                                    "WHERE rowid = (SELECT MIN(rowid) FROM Student)");
        if (!current)
            return fail();
        sqlite3_bind_int64(current.get(), 1, syllabusId);
        if (sqlite3_step(current.get()) != SQLITE_DONE)
            return fail();
    }
    if (!execute(database.get(), "COMMIT"))
        return fail();
    return std::nullopt;
}

QString counted(int count, const QString& one, const QString& many)
{
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

int GiveSyllabus::Result::count(Outcome outcome) const
{
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [outcome](const Row& row) { return row.outcome == outcome; }));
}

bool GiveSyllabus::Result::succeeded() const
{
    return failure.isEmpty() && count(Outcome::Refused) == 0 && count(Outcome::InUse) == 0;
}

QStringList GiveSyllabus::Result::lines() const
{
    QStringList lines = notes;
    for (const Row& row : rows) {
        switch (row.outcome) {
        case Outcome::Given:
            lines.append(u"given to "_s + row.studentId + u": "_s + row.detail);
            break;
        case Outcome::Replaced:
            lines.append(u"replaced for "_s + row.studentId + u": "_s + row.detail);
            break;
        case Outcome::InUse:
            lines.append(u"left alone "_s + row.studentId + u": "_s + row.detail);
            break;
        case Outcome::Refused:
            lines.append(u"not given to "_s + row.studentId + u": "_s + row.detail);
            break;
        }
    }
    if (!failure.isEmpty())
        lines.append(failure);
    lines.append(counted(count(Outcome::Given) + count(Outcome::Replaced), u"student given"_s,
                         u"students given"_s) +
                 u" \""_s + syllabusName + u"\", "_s + QString::number(count(Outcome::InUse)) +
                 u" signed in, "_s + QString::number(count(Outcome::Refused)) + u" failed"_s);
    return lines;
}

GiveSyllabus::Result GiveSyllabus::run(const QString& registryFilePath, const QString& courseId,
                                       const QString& syllabusFilePath,
                                       const QStringList& studentIds, bool makeCurrent)
{
    Result result;
    result.courseId = courseId;
    const std::optional<ClassReport> roster =
        ClassProgress::roster(RegistrySnapshot::readFile(registryFilePath), courseId);
    if (!roster) {
        result.failure = u"no course \""_s + courseId + u"\" is registered"_s;
        return result;
    }
    result.courseId = roster->courseId;

    QFile file;
    if (QString reason; !openRegularFile(syllabusFilePath, file, reason)) {
        result.failure = u"cannot read "_s + syllabusFilePath + u": "_s + reason;
        return result;
    }
    const std::optional<SyllabusFileContent> syllabus =
        ParseSyllabusFile(file.read(MaxSyllabusFileBytes + 1));
    if (!syllabus) {
        result.failure = syllabusFilePath + u": not a syllabus file"_s;
        return result;
    }
    result.syllabusName =
        syllabus->syllabusName.trimmed().isEmpty() ? u"Imported"_s : syllabus->syllabusName;
    SyllabusFileContent content = *syllabus;
    content.syllabusName = result.syllabusName.left(50);
    // A course's name is the registry's too; a syllabus for another course is not given.
    if (content.courseName.compare(roster->courseName, Qt::CaseInsensitive) != 0) {
        result.failure = u"the syllabus is for the course \""_s + content.courseName +
                         u"\", not \""_s + roster->courseName + u'"';
        return result;
    }

    QList<const StudentProgress*> students;
    if (studentIds.isEmpty()) {
        for (const StudentProgress& student : roster->students)
            students.append(&student);
    } else {
        for (const QString& id : studentIds) {
            const auto found = std::find_if(
                roster->students.cbegin(), roster->students.cend(), [&](const StudentProgress& s) {
                    return s.studentId.compare(id, Qt::CaseInsensitive) == 0;
                });
            if (found == roster->students.cend())
                result.rows.append({id, Outcome::Refused, u"not a student of the course"_s});
            else if (!students.contains(&*found))
                students.append(&*found);
        }
    }
    for (const StudentProgress* student : std::as_const(students)) {
        Row row{student->studentId, Outcome::Refused, {}};
        const QString& journal = student->journalPath;
        if (journal.isEmpty() || !QFileInfo(journal).isFile()) {
            row.detail = journal.isEmpty() ? u"no student directory is registered"_s
                                           : journal + u": no journal"_s;
            result.rows.append(row);
            continue;
        }
        // A signed-in student's session holds the claim: their journal is in use.
        StudentAccounts::JournalClaim claim;
        if (claim.acquire(journal) == StudentAccounts::JournalClaim::Outcome::InUse) {
            row.outcome = Outcome::InUse;
            row.detail = u"signed in, the journal "_s + journal + u" is in use"_s;
            result.rows.append(row);
            continue;
        }
        Given given;
        if (const std::optional<QString> failure = giveTo(journal, content, makeCurrent, given)) {
            row.detail = journal + u": "_s + *failure;
            result.rows.append(row);
            continue;
        }
        row.outcome = given.replaced ? Outcome::Replaced : Outcome::Given;
        row.detail = counted(given.items, u"item"_s, u"items"_s);
        if (given.missing > 0)
            row.detail += u", "_s + QString::number(given.missing) + u" not in the course"_s;
        if (makeCurrent)
            row.detail += u", now current"_s;
        result.rows.append(row);
    }
    return result;
}
