#include "RosterImport.h"

#include "CsvTable.h"
#include "RegistrySnapshot.h"
#include "RegistryWriter.h"
#include "RegularFile.h"
#include "StudentAccounts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString productKeyPath = u"\\Software\\Merrow\\Korilo"_s;
const QString studentsKeyPath = u"\\Software\\Merrow\\Korilo\\Students"_s;
const QString tutorKeyPath = u"\\Software\\Merrow\\Korilo\\Tutor 1.0"_s;
const QString journalName = u"Journal.mdb"_s;
// The New Student window's limits.
constexpr int maxStudentIdChars = 8;
constexpr int maxNameChars = 30;
constexpr int maxFirstNameChars = 15;
constexpr qint64 maxRosterBytes = 16 << 20;

enum Column { IdColumn, FirstColumn, LastColumn, DirectoryColumn, PasswordColumn, ColumnCount };
const QStringList columnNames = {u"StudentID"_s, u"FirstName"_s, u"LastName"_s, u"Directory"_s,
                                 u"Password"_s};

QString childKeyPath(const QString& parent, const QString& name)
{
    return parent + u'\\' + name;
}

std::optional<QString> courseSpelling(const RegistrySnapshot& registry, const QString& id)
{
    for (const QString& name : registry.subKeyNames(productKeyPath)) {
        if (name.compare(id, Qt::CaseInsensitive) == 0 &&
            registry.value(childKeyPath(productKeyPath, name), u"CoursePath"_s))
            return name;
    }
    return std::nullopt;
}

bool isTrue(const std::optional<QString>& value)
{
    return value && (value->compare(u"True"_s, Qt::CaseInsensitive) == 0 || *value == u"1"_s ||
                     *value == u"-1"_s);
}

// A candidate row on its way to being created, with what it made so far, to undo.
struct Candidate
{
    qsizetype row = 0;
    QString firstName;
    QString password;
    QString storedPassword;
    QString journal;
    QStringList madeDirectories; // deepest last
    bool journalMade = false;
};

// Makes the directory and every missing parent, noting each one made.
bool makeDirectory(const QString& dir, QStringList& made)
{
    QStringList missing;
    for (QFileInfo info(dir); !info.exists(); info = QFileInfo(info.absolutePath())) {
        missing.prepend(info.absoluteFilePath());
        if (info.isRoot() || info.absoluteFilePath() == info.absolutePath())
            break;
    }
    for (const QString& path : std::as_const(missing)) {
        if (!QDir().mkdir(path) && !QFileInfo(path).isDir())
            return false;
        made.append(path);
    }
    return QFileInfo(dir).isDir();
}

// Takes back what a candidate made: its journal and lock file, and the directories it made.
void undo(Candidate& candidate)
{
    if (candidate.journalMade) {
        QFile::remove(candidate.journal);
        QFile::remove(candidate.journal + u".lock"_s);
        candidate.journalMade = false;
    }
    for (auto dir = candidate.madeDirectories.crbegin(); dir != candidate.madeDirectories.crend();
         ++dir)
        QDir().rmdir(*dir);
    candidate.madeDirectories.clear();
}

// Hashes every password on as many threads as there are cores: each hash is made to be slow.
void hashPasswords(QList<Candidate>& candidates, const QString& key, QList<bool>& hashed)
{
    hashed = QList<bool>(candidates.size(), true);
    std::atomic<qsizetype> next = 0;
    Candidate* const rows = candidates.data();
    bool* const results = hashed.data();
    const qsizetype count = candidates.size();
    const auto work = [&] {
        for (qsizetype index = next++; index < count; index = next++) {
            const std::optional<QString> stored =
                StudentAccounts::storedPassword(rows[index].password, key);
            results[index] = stored.has_value();
            rows[index].storedPassword = stored.value_or(QString());
        }
    };
    const qsizetype withPasswords =
        std::count_if(candidates.cbegin(), candidates.cend(),
                      [](const Candidate& c) { return !c.password.isEmpty(); });
    const qsizetype threads =
        std::min<qsizetype>(std::max(1u, std::thread::hardware_concurrency()), withPasswords);
    std::vector<std::jthread> helpers;
    for (qsizetype helper = 1; helper < threads; ++helper)
        helpers.emplace_back(work);
    work();
}

} // namespace

int RosterImport::Result::count(Outcome outcome) const
{
    return int(std::count_if(rows.cbegin(), rows.cend(),
                             [outcome](const Row& row) { return row.outcome == outcome; }));
}

QStringList RosterImport::Result::lines() const
{
    QStringList lines;
    for (const Row& row : rows) {
        const QString who =
            row.studentId.isEmpty() ? u"line "_s + QString::number(row.line) : row.studentId;
        switch (row.outcome) {
        case Outcome::Created:
            lines.append(u"created "_s + who + u" ("_s + row.name + u") in "_s + row.directory);
            break;
        case Outcome::Skipped:
            lines.append(u"skipped "_s + who + u": "_s + row.reason);
            break;
        case Outcome::Refused:
            lines.append(u"refused "_s + who + u" (line "_s + QString::number(row.line) + u"): "_s +
                         row.reason);
            break;
        }
    }
    if (!failure.isEmpty())
        lines.append(failure);
    lines.append(QString::number(count(Outcome::Created)) + u" created, "_s +
                 QString::number(count(Outcome::Skipped)) + u" skipped, "_s +
                 QString::number(count(Outcome::Refused)) + u" refused"_s);
    return lines;
}

RosterImport::Result RosterImport::run(const QString& registryFilePath, const QString& courseId,
                                       const QString& rosterFilePath)
{
    Result result;
    result.courseId = courseId;
    const RegistrySnapshot registry = RegistrySnapshot::readFile(registryFilePath);
    const std::optional<QString> course = courseSpelling(registry, courseId);
    if (!course) {
        result.failure = u"no course \""_s + courseId + u"\" is registered"_s;
        return result;
    }
    result.courseId = *course;
    const QString courseKey = childKeyPath(productKeyPath, *course);
    const QString courseDatabase =
        QDir(registry.value(courseKey, u"CoursePath"_s).value_or(QString()))
            .filePath(u"Course.mdb"_s);
    if (!QFileInfo(courseDatabase).isFile()) {
        result.failure = u"the course database cannot be found: "_s + courseDatabase;
        return result;
    }
    const QString defaultStudentPath =
        registry.value(courseKey, u"DefaultStudentPath"_s).value_or(QString());
    const bool multiUser = isTrue(registry.value(courseKey, u"MultiUser"_s));
    const QString key = StudentAccounts::passwordKey(
        registry.value(tutorKeyPath, u"PasswordKey"_s).value_or(QString()));

    // The roster file.
    QFile file;
    if (QString reason; !openRegularFile(rosterFilePath, file, reason)) {
        result.failure = u"cannot read "_s + rosterFilePath + u": "_s + reason;
        return result;
    }
    if (file.size() > maxRosterBytes) {
        result.failure = rosterFilePath + u": not a roster file"_s;
        return result;
    }
    QString error;
    const std::optional<CsvTable> table = CsvTable::parse(file.read(maxRosterBytes + 1), error);
    if (!table) {
        result.failure = rosterFilePath + u": "_s + error;
        return result;
    }
    if (table->records.isEmpty()) {
        result.failure = rosterFilePath + u": no header row"_s;
        return result;
    }
    QList<int> columns(ColumnCount, -1);
    const QStringList& header = table->records.first().fields;
    for (int index = 0; index < header.size(); ++index) {
        const QString name = header[index].trimmed();
        for (int column = 0; column < ColumnCount; ++column) {
            if (name.compare(columnNames[column], Qt::CaseInsensitive) == 0)
                columns[column] = columns[column] < 0 ? index : columns[column];
        }
    }
    QStringList missingColumns;
    for (int column : {IdColumn, FirstColumn, LastColumn}) {
        if (columns[column] < 0)
            missingColumns.append(columnNames[column]);
    }
    if (!missingColumns.isEmpty()) {
        result.failure = rosterFilePath + u": the header row names no "_s +
                         missingColumns.join(u", "_s) + u" column"_s;
        return result;
    }

    // Every row checked before anything is made.
    const QString rosterPath = childKeyPath(studentsKeyPath, *course);
    QSet<QString> idsSeen;
    QSet<QString> directoriesSeen;
    QList<Candidate> candidates;
    for (qsizetype index = 1; index < table->records.size(); ++index) {
        const CsvTable::Record& record = table->records[index];
        const auto field = [&](int column) {
            return columns[column] < 0 ? QString() : record.fields.value(columns[column]).trimmed();
        };
        Row row;
        row.line = record.line;
        row.studentId = field(IdColumn);
        const QString firstName = field(FirstColumn);
        const QString lastName = field(LastColumn);
        row.name = (firstName + u' ' + lastName).trimmed();
        row.directory = field(DirectoryColumn);
        const QString password =
            columns[PasswordColumn] < 0 ? QString() : record.fields.value(columns[PasswordColumn]);
        if (row.directory.isEmpty() && !defaultStudentPath.isEmpty())
            row.directory =
                QDir::cleanPath(defaultStudentPath + u'/' + row.studentId + u'/' + *course);
        const auto refuse = [&](const QString& reason) {
            row.outcome = Outcome::Refused;
            row.reason = reason;
            result.rows.append(row);
        };
        if (record.fields.size() != header.size()) {
            refuse(u"the row has "_s + QString::number(record.fields.size()) +
                   u" fields, the header "_s + QString::number(header.size()));
            continue;
        }
        if (row.studentId.isEmpty()) {
            refuse(u"no StudentID"_s);
            continue;
        }
        if (row.studentId.size() > maxStudentIdChars) {
            refuse(u"a student ID has at most 8 characters"_s);
            continue;
        }
        if (!RegistryWriter::isValidKeyName(row.studentId)) {
            refuse(u"a student ID cannot hold a backslash or control characters"_s);
            continue;
        }
        if (row.studentId.compare(u"Guest"_s, Qt::CaseInsensitive) == 0) {
            refuse(u"this student ID is reserved: Guest"_s);
            continue;
        }
        const QString folded = row.studentId.toCaseFolded();
        if (idsSeen.contains(folded)) {
            refuse(u"the student ID is in the roster twice"_s);
            continue;
        }
        idsSeen.insert(folded);
        if (registry.hasKey(childKeyPath(rosterPath, row.studentId))) {
            row.outcome = Outcome::Skipped;
            row.reason = u"already registered"_s;
            result.rows.append(row);
            continue;
        }
        if (firstName.isEmpty()) {
            refuse(u"no FirstName"_s);
            continue;
        }
        if (firstName.size() > maxFirstNameChars) {
            refuse(u"a first name has at most 15 characters"_s);
            continue;
        }
        if (row.name.size() > maxNameChars) {
            refuse(u"a full name has at most 30 characters"_s);
            continue;
        }
        if (!RegistryWriter::isValidValue(row.name)) {
            refuse(u"the name holds control characters"_s);
            continue;
        }
        if (row.directory.isEmpty()) {
            refuse(u"no Directory, and the course names no DefaultStudentPath"_s +
                   (multiUser ? QString()
                              : u" (set one with korilo-course register --student-dir)"_s));
            continue;
        }
        if (QDir::isRelativePath(row.directory) || !RegistryWriter::isValidValue(row.directory)) {
            refuse(u"the directory must be an absolute path: "_s + row.directory);
            continue;
        }
        row.directory = QDir::cleanPath(row.directory);
        if (directoriesSeen.contains(row.directory)) {
            refuse(u"another student of the roster has the directory "_s + row.directory);
            continue;
        }
        directoriesSeen.insert(row.directory);
        const QString journal = row.directory + u'/' + journalName;
        if (QFileInfo::exists(journal)) {
            refuse(u"a student journal already exists in "_s + row.directory);
            continue;
        }
        if (!StudentAccounts::isValidPassword(password)) {
            refuse(u"a password can only hold letters and digits"_s);
            continue;
        }
        Candidate candidate;
        candidate.row = result.rows.size();
        candidate.firstName = firstName;
        candidate.password = password;
        candidate.journal = journal;
        row.outcome = Outcome::Created;
        result.rows.append(row);
        candidates.append(candidate);
    }

    QList<bool> hashed;
    hashPasswords(candidates, key, hashed);

    // Each student's directory and journal; a failure takes back that student's files.
    QList<RegistryWriter::NewStudent> entries;
    QList<Candidate*> made;
    for (qsizetype index = 0; index < candidates.size(); ++index) {
        Candidate& candidate = candidates[index];
        Row& row = result.rows[candidate.row];
        const auto refuse = [&](const QString& reason) {
            undo(candidate);
            row.outcome = Outcome::Refused;
            row.reason = reason;
        };
        if (!hashed[index]) {
            refuse(u"the password could not be protected"_s);
            continue;
        }
        if (!makeDirectory(row.directory, candidate.madeDirectories)) {
            refuse(u"the directory cannot be made: "_s + row.directory);
            continue;
        }
        StudentAccounts::JournalClaim claim;
        if (claim.acquire(candidate.journal) == StudentAccounts::JournalClaim::Outcome::InUse) {
            refuse(u"the journal "_s + candidate.journal + u" is in use"_s);
            continue;
        }
        // Checked again under the claim: never replace a journal that appeared meanwhile.
        if (QFileInfo::exists(candidate.journal)) {
            claim.release();
            candidate.journalMade = false;
            refuse(u"a student journal already exists in "_s + row.directory);
            continue;
        }
        candidate.journalMade = true;
        if (const std::optional<QString> failure =
                StudentAccounts::copyCourseDatabase(courseDatabase, candidate.journal)) {
            refuse(u"the journal cannot be made: "_s + *failure);
            continue;
        }
        if (const std::optional<QString> failure =
                StudentAccounts::fillStudentRow(candidate.journal, row.studentId, row.name,
                                                candidate.firstName, candidate.storedPassword)) {
            refuse(u"the journal cannot be filled in: "_s + *failure);
            continue;
        }
        entries.append({row.studentId, row.name, row.directory});
        made.append(&candidate);
    }
    if (entries.isEmpty())
        return result;

    // The roster's entries, in one write.
    QStringList alreadyThere;
    const std::optional<QString> failure =
        RegistryWriter::addStudents(registryFilePath, *course, entries, alreadyThere);
    // Taken back last made first, so a directory two students share goes with the last of them.
    for (auto it = made.crbegin(); it != made.crend(); ++it) {
        Candidate* candidate = *it;
        Row& row = result.rows[candidate->row];
        if (failure) {
            undo(*candidate);
            row.outcome = Outcome::Refused;
            row.reason = u"the registry cannot be written: "_s + *failure;
        } else if (alreadyThere.contains(row.studentId)) {
            // Registered by someone else a moment ago: theirs stays, ours goes.
            undo(*candidate);
            row.outcome = Outcome::Skipped;
            row.reason = u"already registered"_s;
        }
    }
    return result;
}
