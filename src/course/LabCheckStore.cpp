#include "course/LabCheckStore.h"

#include "common/ErrorLog.h"
#include "course/Database.h"
#include "course/DatabaseAccess.h"
#include "course/Sql.h"
#include "course/TreeItem.h"

namespace {

constexpr int ReasonSize = 255;

LabCheck ReadCheck(const RecordSet& row)
{
    LabCheck check;
    check.ID = GetLongField(row, QStringLiteral("ID"));
    check.TaskID = GetLongField(row, QStringLiteral("TaskID"));
    check.Number = GetLongField(row, QStringLiteral("Number"));
    LabCheck::KindFromName(GetStrField(row, QStringLiteral("Kind")), check.kind);
    check.File = GetStrField(row, QStringLiteral("File"));
    const QString text = GetStrField(row, QStringLiteral("Text"));
    if (check.kind == LabCheck::Kind::Command)
        ArgumentsFromText(text, check.Arguments);
    else
        check.Text = text;
    check.Hint = GetStrField(row, QStringLiteral("Hint"));
    check.IgnoreLineEndings = GetBoolField(row, QStringLiteral("IgnoreLineEndings"));
    check.IgnoreTrailingSpaces = GetBoolField(row, QStringLiteral("IgnoreTrailingSpaces"));
    check.TimeLimitSeconds = GetLongField(row, QStringLiteral("TimeLimit"));
    return check;
}

// The tasks at or below an object, as the condition on a run's TaskID.
QString TaskScope(int objType)
{
    switch (objType) {
    case ObjectType::Task:
        return QStringLiteral(" AND r.TaskID = ?");
    case ObjectType::Skill:
        return QStringLiteral(" AND r.TaskID IN (SELECT ID FROM Task WHERE ParentID = ?)");
    case ObjectType::Goal:
        return QStringLiteral(" AND r.TaskID IN (SELECT t.ID FROM Task t JOIN Skill s ON "
                              "t.ParentID = s.ID WHERE s.ParentID = ?)");
    default:
        return {};
    }
}

} // namespace

bool LabCheckStore::Load(qint32 taskID, QList<LabCheck>& checks)
{
    checks.clear();
    // A course compiled before checks existed has no table for them, and so no checks.
    if (!m_database.HasTable(QStringLiteral("LabCheck")))
        return true;
    std::unique_ptr<RecordSet> rows;
    const Sql select(QStringLiteral("SELECT * FROM LabCheck WHERE TaskID = ? ORDER BY Number, ID"),
                     {taskID});
    if (!OpenRecords(m_database, select, rows))
        return false;
    for (; !rows->IsEOF(); rows->MoveNext())
        checks.append(ReadCheck(*rows));
    return true;
}

bool LabCheckStore::Record(qint32 taskID, const QList<LabCheckResult>& results,
                           const QDateTime& when)
{
    std::unique_ptr<RecordSet> last;
    if (!OpenRecords(m_database, Sql("SELECT MAX(RunNumber) AS LastRun FROM LabCheckRun"), last))
        return false;
    const qint32 run = GetLongField(*last, QStringLiteral("LastRun")) + 1;
    last.reset();
    m_database.BeginTransaction();
    for (const LabCheckResult& result : results) {
        const Sql insert(QStringLiteral("INSERT INTO LabCheckRun (RunNumber, TaskID, CheckID, "
                                        "Passed, Reason, RunDate) VALUES (?, ?, ?, ?, ?, ?)"),
                         {run, taskID, result.check.ID, result.outcome.passed ? -1 : 0,
                          result.outcome.reason.left(ReasonSize), when.toString(Qt::ISODate)});
        if (!ExecuteSQL(m_database, insert)) {
            m_database.RollbackTransaction();
            return false;
        }
    }
    QString detail;
    if (const int error = m_database.CommitTransaction(detail)) {
        DebugError(error, detail);
        return false;
    }
    return true;
}

bool LabCheckStore::Tally(int objType, qint32 id, LabCheckTally& tally)
{
    tally = {};
    if (!m_database.HasTable(QStringLiteral("LabCheckRun")))
        return true;
    const QString scope = TaskScope(objType);
    QVariantList values;
    if (!scope.isEmpty())
        values.append(id);
    const Sql select(
        QStringLiteral("SELECT r.TaskID, SUM(CASE WHEN r.Passed = 0 THEN 1 ELSE 0 END) AS Failed "
                       "FROM LabCheckRun r WHERE r.RunNumber = (SELECT MAX(x.RunNumber) FROM "
                       "LabCheckRun x WHERE x.TaskID = r.TaskID)") +
            scope + QStringLiteral(" GROUP BY r.TaskID"),
        values);
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(m_database, select, rows))
        return false;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        ++tally.checked;
        if (GetLongField(*rows, QStringLiteral("Failed")) == 0)
            ++tally.passed;
    }
    return true;
}
