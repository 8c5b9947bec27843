#include "JournalReader.h"

#include "ReadOnlyDatabase.h"
#include "StoredTimes.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString journalFileName = u"Journal.mdb"_s;

// The figure columns every level of the tree shares, in the order figuresOf() reads them.
#define KORILO_FIGURES                                                                             \
    "NumTasks, TasksDone, PreAnswered, PreCorrect, PreSure, Answered, Correct, Sure, Score"
constexpr int figureColumns = 9;

int intAt(const QVariantList& values, int column)
{
    return values.value(column).toInt();
}

QDateTime dateAt(StoredTimes& times, const QVariantList& values, int column)
{
    return times.read(values.value(column).toString());
}

ProgressCounts figuresOf(const QVariantList& values, int first)
{
    ProgressCounts counts;
    int column = first;
    for (int* figure :
         {&counts.tasks, &counts.tasksDone, &counts.preAnswered, &counts.preCorrect,
          &counts.preSure, &counts.answered, &counts.correct, &counts.sure, &counts.score})
        *figure = intAt(values, column++);
    return counts;
}

// Opens the journal, telling a missing file from one that cannot be read.
template <typename Result>
bool openJournal(ReadOnlyDatabase& database, const QString& path, Result& result)
{
    const QFileInfo file(path);
    if (!file.exists()) {
        result.status = JournalStatus::Missing;
        result.problem = path + u": no such file"_s;
        return false;
    }
    // A FIFO or device would block the reader; a journal is a plain file.
    if (!file.isFile()) {
        result.status = JournalStatus::Unreadable;
        result.problem = path + u": not a file"_s;
        return false;
    }
    if (!database.open(path)) {
        result.status = JournalStatus::Unreadable;
        result.problem = path + u": "_s + database.error();
        return false;
    }
    return true;
}

template <typename Result>
Result finish(bool read, const ReadOnlyDatabase& database, const QString& path, Result result)
{
    if (read) {
        result.status = JournalStatus::Read;
        result.problem.clear();
    } else {
        result.status = JournalStatus::Unreadable;
        if (result.problem.isEmpty())
            result.problem = path + u": "_s + database.error();
    }
    return result;
}

// The student program counts a skipped task among the done ones; the report shows them apart.
void setSkipped(ProgressCounts& counts, int skipped)
{
    counts.tasksSkipped += skipped;
    counts.tasksDone = std::max(0, counts.tasksDone - skipped);
}

// A journal from before the lab checks has no table of their runs: it has no runs.
bool hasCheckRuns(ReadOnlyDatabase& database, bool& has)
{
    has = false;
    return database.query("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = "
                          "'LabCheckRun'",
                          [&](const QVariantList& values) { has = intAt(values, 0) > 0; });
}

// The latest run of each lab: its task's skill, and whether every check of that run passed.
struct LabState
{
    qint64 skillId = 0;
    bool passed = false;
};

bool readLabStates(ReadOnlyDatabase& database, QList<LabState>& labs)
{
    bool has = false;
    if (!hasCheckRuns(database, has))
        return false;
    if (!has)
        return true;
    return database.query(
        "SELECT t.ParentID, SUM(CASE WHEN r.Passed = 0 THEN 1 ELSE 0 END) FROM LabCheckRun r "
        "JOIN Task t ON t.ID = r.TaskID WHERE r.RunNumber = (SELECT MAX(x.RunNumber) FROM "
        "LabCheckRun x WHERE x.TaskID = r.TaskID) GROUP BY r.TaskID",
        [&](const QVariantList& values) {
            labs.append({values.value(0).toLongLong(), intAt(values, 1) == 0});
        });
}

void countLab(ProgressCounts& counts, const LabState& lab)
{
    ++counts.labsChecked;
    if (lab.passed)
        ++counts.labsPassed;
}

bool readCourseRow(ReadOnlyDatabase& database, JournalSummary& summary)
{
    bool found = false;
    const bool read = database.query(
        "SELECT " KORILO_FIGURES ", (SELECT MAX(DoneDate) FROM Task WHERE Done <> 0), "
        "(SELECT COUNT(*) FROM Task WHERE Done <> 0 AND TaskSkipped <> 0) "
        "FROM Course ORDER BY ID LIMIT 1",
        [&](const QVariantList& values) {
            summary.counts = figuresOf(values, 0);
            StoredTimes times;
            summary.counts.lastTaskDone = dateAt(times, values, figureColumns);
            setSkipped(summary.counts, intAt(values, figureColumns + 1));
            found = true;
        });
    if (read && !found)
        summary.problem = u"the journal holds no course"_s;
    QList<LabState> labs;
    if (!read || !found || !readLabStates(database, labs))
        return false;
    for (const LabState& lab : labs)
        countLab(summary.counts, lab);
    return true;
}

// The last task finished and the number of tasks skipped, per skill ID.
struct SkillFinish
{
    QDateTime lastDone;
    int skipped = 0;
};

bool readLastDone(ReadOnlyDatabase& database, QHash<qint64, SkillFinish>& finished)
{
    StoredTimes times;
    return database.query("SELECT ParentID, MAX(DoneDate), SUM(TaskSkipped <> 0) FROM Task "
                          "WHERE Done <> 0 GROUP BY ParentID",
                          [&](const QVariantList& values) {
                              finished.insert(values.value(0).toLongLong(),
                                              {dateAt(times, values, 1), intAt(values, 2)});
                          });
}

ProgressBranch branchOf(const QVariantList& values, int first)
{
    ProgressBranch branch;
    branch.number = intAt(values, first);
    branch.name = values.value(first + 1).toString();
    branch.counts = figuresOf(values, first + 2);
    return branch;
}

bool readTree(ReadOnlyDatabase& database, QList<ProgressBranch>& goals)
{
    QHash<qint64, SkillFinish> lastDone;
    QHash<qint64, qsizetype> goalIndex; // goal ID -> position in goals
    const bool goalsRead =
        database.query("SELECT ID, Number, Name, " KORILO_FIGURES " FROM Goal ORDER BY Number, ID",
                       [&](const QVariantList& values) {
                           goalIndex.insert(values.value(0).toLongLong(), goals.size());
                           goals.append(branchOf(values, 1));
                       });
    QList<LabState> labs;
    if (!goalsRead || !readLastDone(database, lastDone) || !readLabStates(database, labs))
        return false;
    return database.query(
        "SELECT ID, ParentID, Number, Name, " KORILO_FIGURES " FROM Skill ORDER BY Number, ID",
        [&](const QVariantList& values) {
            const auto goal = goalIndex.constFind(values.value(1).toLongLong());
            if (goal == goalIndex.cend())
                return; // a skill outside the tree is no part of the report
            ProgressBranch skill = branchOf(values, 2);
            const SkillFinish finish = lastDone.value(values.value(0).toLongLong());
            skill.counts.lastTaskDone = finish.lastDone;
            setSkipped(skill.counts, finish.skipped);
            ProgressBranch& parent = goals[*goal];
            setSkipped(parent.counts, finish.skipped);
            for (const LabState& lab : labs) {
                if (lab.skillId == values.value(0).toLongLong()) {
                    countLab(skill.counts, lab);
                    countLab(parent.counts, lab);
                }
            }
            if (skill.counts.lastTaskDone > parent.counts.lastTaskDone ||
                !parent.counts.lastTaskDone.isValid())
                parent.counts.lastTaskDone = skill.counts.lastTaskDone;
            parent.children.append(skill);
        });
}

bool readCheckRuns(ReadOnlyDatabase& database, QList<CheckRun>& runs)
{
    bool has = false;
    if (!hasCheckRuns(database, has))
        return false;
    if (!has)
        return true;
    StoredTimes times;
    return database.query("SELECT r.TaskID, t.Name, r.CheckID, r.RunNumber, r.Passed, r.Reason, "
                          "r.RunDate FROM LabCheckRun r LEFT JOIN Task t ON t.ID = r.TaskID "
                          "ORDER BY r.ID",
                          [&](const QVariantList& values) {
                              CheckRun run;
                              run.taskId = intAt(values, 0);
                              run.taskName = values.value(1).toString();
                              run.checkId = intAt(values, 2);
                              run.runNumber = intAt(values, 3);
                              run.passed = intAt(values, 4) != 0;
                              run.reason = values.value(5).toString();
                              run.runDate = dateAt(times, values, 6);
                              runs.append(run);
                          });
}

} // namespace

namespace JournalReader {

QString journalPath(const QString& studentDirectory)
{
    if (studentDirectory.endsWith(u'/'))
        return studentDirectory + journalFileName;
    return studentDirectory + u'/' + journalFileName;
}

JournalSummary readSummary(const QString& path)
{
    JournalSummary summary;
    ReadOnlyDatabase database;
    if (!openJournal(database, path, summary))
        return summary;
    const bool read = readCourseRow(database, summary);
    return finish(read, database, path, summary);
}

JournalDetails readDetails(const QString& path)
{
    JournalDetails details;
    ReadOnlyDatabase database;
    if (!openJournal(database, path, details))
        return details;
    const bool read = database.readConsistently([&] { return readTree(database, details.goals); });
    if (!read)
        details.goals.clear();
    return finish(read, database, path, details);
}

JournalOutcomes readOutcomes(const QString& path)
{
    JournalOutcomes outcomes;
    ReadOnlyDatabase database;
    if (!openJournal(database, path, outcomes))
        return outcomes;
    StoredTimes times;
    // Course order: by goal, skill and task number, as the course map lists them.
    const bool read =
        database.query("SELECT t.ID, t.Name, t.TaskSkipped, t.Score, t.DoneDate FROM Task t "
                       "JOIN Skill s ON s.ID = t.ParentID JOIN Goal g ON g.ID = s.ParentID "
                       "WHERE t.Done <> 0 ORDER BY g.Number, g.ID, s.Number, s.ID, t.Number, t.ID",
                       [&](const QVariantList& values) {
                           TaskOutcome task;
                           task.id = values.value(0).toInt();
                           task.name = values.value(1).toString();
                           task.skipped = values.value(2).toInt() != 0;
                           task.score = values.value(3).toInt();
                           task.doneDate = dateAt(times, values, 4);
                           outcomes.tasks.append(task);
                       });
    const bool runsRead = read && readCheckRuns(database, outcomes.checkRuns);
    if (!runsRead) {
        outcomes.tasks.clear();
        outcomes.checkRuns.clear();
    }
    return finish(runsRead, database, path, outcomes);
}

} // namespace JournalReader
