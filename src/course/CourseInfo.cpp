#include "course/CourseInfo.h"

#include "common/ErrorLog.h"
#include "common/Paths.h"
#include "common/Services.h"
#include "course/DatabaseAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

enum class ReadOutcome { Read, NoTable, NotOpened };

ReadOutcome ReadFrom(const QString& source, QString& courseID, QString& name)
{
    std::unique_ptr<Database> database;
    if (!OpenDatabase(source, database, true))
        return ReadOutcome::NotOpened;
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(*database, QStringLiteral("Course"), rows) || rows->IsEOF())
        return ReadOutcome::NoTable;
    courseID = GetStrField(*rows, QStringLiteral("CourseID"));
    name = GetStrField(*rows, QStringLiteral("Name"));
    return ReadOutcome::Read;
}

void ShowOpenError(const QString& source)
{
    ShowMessage(QStringLiteral("Error opening course database: ") + appGlobals().NL + source);
}

} // namespace

bool ReadCourseInfo(const QString& dir, QString& courseID, QString& name)
{
    courseID.clear();
    name.clear();
    const QString source = JoinPath(dir, QStringLiteral("Course.mdb"));
    ReadOutcome outcome = ReadFrom(source, courseID, name);
    if (outcome == ReadOutcome::NotOpened) {
        // A private directory rather than a fixed name in the shared temporary directory.
        QTemporaryDir temporary(QDir::tempPath() + QStringLiteral("/korilo-course-XXXXXX"));
        const QString copy = JoinPath(temporary.path(), QStringLiteral("Course.mdb"));
        if (!temporary.isValid() || !QFile::copy(source, copy)) {
            ShowOpenError(source);
            return false;
        }
        outcome = ReadFrom(copy, courseID, name);
        if (outcome == ReadOutcome::NotOpened)
            ShowOpenError(source); // the user knows the file, not our temporary copy of it
    }                              // the copy goes with its directory
    if (outcome == ReadOutcome::NoTable)
        ShowMessage(QStringLiteral("Error opening course table in database: ") + appGlobals().NL +
                    source);
    return !courseID.isEmpty();
}
