#include "common/ErrorLog.h"
#include "common/Services.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Task.h"

#include <cstdlib>

namespace {

const char* const TableNames[] = {"", "Course", "Goal", "Skill", "Task"};

QString TableOf(int type)
{
    return QString::fromLatin1(TableNames[type]);
}

qint16 Count(const RecordSet& sums, const QString& alias)
{
    return static_cast<qint16>(std::abs(GetLongField(sums, alias)));
}

// What a course object shows of its progress, to be put back when a write of it failed: the
// tree never shows, and the tutor never praises, what the journal does not hold.
struct ShownProgress
{
    explicit ShownProgress(const CourseObject& object)
        : done(object.Done()), score(object.Score), tasksDone(object.TasksDone),
          doneDate(object.DoneDate), notice(appGlobals().PendingNotice)
    {
    }
    void PutBack(CourseObject& object) const
    {
        object.InitDone(done, doneDate);
        object.Score = score;
        object.TasksDone = tasksDone;
        appGlobals().PendingNotice = notice;
    }
    bool done;
    qint16 score;
    qint16 tasksDone;
    QString doneDate;
    CompletionNotice notice;
};

} // namespace

qint16 Percent(qint32 total, qint32 part)
{
    if (total == 0)
        return 0;
    const qint64 percent = qint64(part) * 100 / total;
    return static_cast<qint16>(std::clamp<qint64>(percent, 0, 100));
}

RecordSet* Course::AnswerTable(bool preTest)
{
    std::unique_ptr<RecordSet>& table = preTest ? m_preAnswers : m_answers;
    if (!table) {
        const QString name = preTest ? QStringLiteral("PreAnswers") : QStringLiteral("Answers");
        if (!OpenRecords(*DB, name, table, QStringLiteral("ID")))
            return nullptr; // tried again on the next call
    }
    return table.get();
}

bool Course::Written(int error, const QString& context)
{
    if (error != 0) {
        m_writeError = error;
        DebugError(error, context);
    }
    return error == 0;
}

bool Course::RecordAnswer(qint32 taskID, qint32 questionID, qint16 answer,
                          const QString& answerText, bool preTest, bool correct, bool sure,
                          bool skip)
{
    m_writeError = 0;
    RecordSet* table = AnswerTable(preTest);
    if (!table)
        return false;
    const QString context = QStringLiteral("Question id ") + KeyOf(questionID);
    if (!Written(table->Seek(QStringLiteral("="), questionID), context))
        return false;
    if (table->NoMatch()) {
        if (!Written(table->AddNew(), context))
            return false;
        SetLongField(*table, QStringLiteral("ID"), questionID);
        SetLongField(*table, QStringLiteral("TaskID"), taskID);
    } else if (!Written(table->Edit(), context)) {
        return false;
    }
    if (skip) {
        // A skip never overwrites an earlier answer.
        if (!GetBoolField(*table, QStringLiteral("Answered"))) {
            SetBoolField(*table, QStringLiteral("Answered"), -1);
            SetBoolField(*table, QStringLiteral("Skipped"), -1);
        }
    } else {
        SetBoolField(*table, QStringLiteral("Answered"), -1);
        SetBoolField(*table, QStringLiteral("Skipped"), 0);
        SetBoolField(*table, QStringLiteral("Correct"), correct ? -1 : 0);
        // The student's confidence as answered, right or wrong: "Sure" and wrong is the sign of
        // a misconception the class's item analysis looks for. The tallies count only the
        // answers that were sure and right.
        SetBoolField(*table, QStringLiteral("Sure"), sure ? -1 : 0);
        SetLongField(*table, QStringLiteral("AnswerInt"), answer);
        SetStrField(*table, QStringLiteral("AnswerText"), answerText);
    }
    if (const int error = table->Update(); error != 0) {
        table->CancelUpdate();
        return Written(error, context);
    }
    return true;
}

bool Course::TallyAnswers(const class Task& task, TestTally& tally, bool preTest)
{
    tally = TestTally{};
    const QString table = preTest ? QStringLiteral("PreAnswers") : QStringLiteral("Answers");
    std::unique_ptr<RecordSet> sums;
    if (!OpenRecords(*DB,
                     Sql(QStringLiteral("SELECT SUM(Answered) as NumAnswered, SUM(Correct) as "
                                        "NumCorrect, SUM(Sure <> 0 AND Correct <> 0) as NumSure, "
                                        "SUM(Skipped) as NumSkipped FROM ") +
                             table + QStringLiteral(" WHERE TaskID = ?"),
                         {task.ID}),
                     sums))
        return false;
    tally.Questions = task.NumQuestions;
    tally.Answered = Count(*sums, QStringLiteral("NumAnswered"));
    tally.Correct = Count(*sums, QStringLiteral("NumCorrect"));
    tally.Sure = Count(*sums, QStringLiteral("NumSure"));
    tally.Skipped = Count(*sums, QStringLiteral("NumSkipped"));
    return true;
}

bool Course::UpdateTask(class Task& task, bool& done, bool& skipTask, bool updateDone,
                        bool updateTally, bool updateParents)
{
    RecordSet& row = *m_slots[ObjectType::Task].records;
    row.Seek(QStringLiteral("="), task.ID);
    if (row.NoMatch()) {
        DebugMessage(QStringLiteral("Unable to find task ID ") + KeyOf(task.ID));
        return false;
    }
    const QString context = ObjToStr(ObjectType::Task, task.ID);
    m_writeError = 0;
    if (!Written(row.Edit(), context))
        return false;
    const ShownProgress shown(task);
    const qint16 shownSkipped = task.Skipped;
    if (updateDone) {
        if (skipTask)
            done = true;
        if (done) {
            const QDateTime now = appClock().Now();
            SetDateField(row, QStringLiteral("DoneDate"), now);
            task.DoneDate = now.toString(QStringLiteral("MM/dd/yy hh:mm:ss"));
            // A task finished normally stays not skipped.
            if (skipTask && GetBoolField(row, QStringLiteral("Done")) &&
                !GetBoolField(row, QStringLiteral("TaskSkipped")))
                skipTask = false;
        }
        SetBoolField(row, QStringLiteral("Done"), done ? -1 : 0);
        task.SetDone(done);
        SetBoolField(row, QStringLiteral("TaskSkipped"), skipTask ? -1 : 0);
        task.Skipped = skipTask ? -1 : 0;
    }
    if (updateTally && !(updateDone && skipTask)) {
        TestTally pre;
        TestTally post;
        if (!TallyAnswers(task, pre, true) || !TallyAnswers(task, post, false)) {
            row.CancelUpdate();
            return false;
        }
        SetLongField(row, QStringLiteral("PreAnswered"), pre.Answered);
        SetLongField(row, QStringLiteral("PreCorrect"), pre.Correct);
        SetLongField(row, QStringLiteral("PreSure"), pre.Sure);
        SetLongField(row, QStringLiteral("PreSkipped"), pre.Skipped);
        const qint16 score = Percent(post.Answered, post.Correct);
        SetLongField(row, QStringLiteral("Answered"), post.Answered);
        SetLongField(row, QStringLiteral("Correct"), post.Correct);
        SetLongField(row, QStringLiteral("Sure"), post.Sure);
        SetLongField(row, QStringLiteral("Skipped"), post.Skipped);
        SetLongField(row, QStringLiteral("Score"), score);
        task.Score = score;
    }
    if (const int error = row.Update(); error != 0) {
        row.CancelUpdate();
        shown.PutBack(task);
        task.Skipped = shownSkipped;
        return Written(error, context);
    }
    if (updateParents) {
        for (CourseObject* object = task.Parent; object; object = object->Parent) {
            if (!UpdateParent(*object))
                return false;
        }
    }
    return true;
}

bool Course::TaskDone(class Task& task, bool skipTask)
{
    bool done = true;
    return UpdateTask(task, done, skipTask, true, true, true);
}

bool Course::UpdateParent(CourseObject& parent)
{
    const int type = parent.ObjType();
    QString text = QStringLiteral("SELECT SUM(Done) AS NumDone, SUM(Answered) AS NumAnswered, "
                                  "SUM(Correct) AS NumCorrect, SUM(Sure) AS NumSure, "
                                  "SUM(Skipped) AS NumSkipped, SUM(PreAnswered) AS NumPreAnswered, "
                                  "SUM(PreCorrect) AS NumPreCorrect, SUM(PreSure) AS NumPreSure, "
                                  "SUM(PreSkipped) AS NumPreSkipped");
    if (type != ObjectType::Skill)
        text += QStringLiteral(", SUM(TasksDone) AS NumTasksDone");
    text += QStringLiteral(" FROM ") + TableOf(type + 1) + QStringLiteral(" WHERE ParentID = ?");
    std::unique_ptr<RecordSet> sums;
    if (!OpenRecords(*DB, Sql(text, {parent.ID}), sums))
        return false;
    RecordSet& row = *m_slots[type].records;
    row.Seek(QStringLiteral("="), parent.ID);
    if (row.NoMatch()) {
        DebugMessage(QStringLiteral("Unable to find parent ID ") + KeyOf(parent.ID));
        return false;
    }
    const QString context = ObjToStr(type, parent.ID);
    if (!Written(row.Edit(), context))
        return false;
    const qint16 answered = static_cast<qint16>(GetLongField(*sums, QStringLiteral("NumAnswered")));
    const qint16 correct = static_cast<qint16>(GetLongField(*sums, QStringLiteral("NumCorrect")));
    const qint16 score = Percent(answered, correct);
    const ShownProgress shown(parent);
    const qint16 tasksDone =
        type == ObjectType::Skill
            ? Count(*sums, QStringLiteral("NumDone"))
            : static_cast<qint16>(GetLongField(*sums, QStringLiteral("NumTasksDone")));
    const bool done = Count(*sums, QStringLiteral("NumDone")) == parent.NumChildren;
    SetBoolField(row, QStringLiteral("Done"), done ? -1 : 0);
    SetLongField(row, QStringLiteral("Answered"), answered);
    SetLongField(row, QStringLiteral("Correct"), correct);
    SetLongField(row, QStringLiteral("TasksDone"), tasksDone);
    for (const char* column :
         {"Sure", "Skipped", "PreAnswered", "PreCorrect", "PreSure", "PreSkipped"}) {
        const QString name = QString::fromLatin1(column);
        SetLongField(row, name, GetLongField(*sums, QStringLiteral("Num") + name));
    }
    SetLongField(row, QStringLiteral("Score"), score);
    if (done) {
        const QDateTime now = appClock().Now();
        SetDateField(row, QStringLiteral("DoneDate"), now);
        parent.DoneDate = now.toString(QStringLiteral("MM/dd/yy hh:mm:ss"));
    }
    parent.SetDone(done);
    parent.TasksDone = tasksDone;
    parent.Score = score;
    if (const int error = row.Update(); error != 0) {
        row.CancelUpdate();
        shown.PutBack(parent);
        return Written(error, context);
    }
    return true;
}

bool Course::TestOutOfTask(class Task& task)
{
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(
            *DB, Sql(QStringLiteral("SELECT * FROM PreAnswers WHERE TaskID = ?"), {task.ID}), rows))
        return false;
    for (; !rows->IsEOF(); rows->MoveNext()) {
        if (!RecordAnswer(task.ID, GetLongField(*rows, QStringLiteral("ID")),
                          static_cast<qint16>(GetLongField(*rows, QStringLiteral("AnswerInt"))),
                          GetStrField(*rows, QStringLiteral("AnswerText")), false,
                          GetLongField(*rows, QStringLiteral("Correct")) != 0,
                          GetLongField(*rows, QStringLiteral("Sure")) != 0,
                          GetLongField(*rows, QStringLiteral("Skipped")) != 0))
            return false;
    }
    return TaskDone(task, false);
}

int Course::ProbeJournalWrite()
{
    if (!DB || DB->InTransaction())
        return 0;
    QString detail;
    DB->BeginTransaction();
    // A changed value, so the page goes to the rollback file; the change never lands.
    const int error =
        DB->Execute(Sql(QStringLiteral("UPDATE Student SET AppBar = AppBar || 'probe'")), detail);
    DB->RollbackTransaction();
    if (error != 0)
        DebugError(error, detail);
    return error;
}

bool Course::GetResults(const CourseObject& object, ObjectResults& results)
{
    results = ObjectResults{};
    const int type = object.ObjType();
    if (type < ObjectType::Course || type > ObjectType::Task) {
        DebugMessage(QStringLiteral("Can't get results for this object type."));
        return false;
    }
    std::unique_ptr<RecordSet> row;
    if (!OpenRecords(
            *DB,
            Sql(QStringLiteral("SELECT * FROM ") + TableOf(type) + QStringLiteral(" WHERE ID = ?"),
                {object.ID}),
            row))
        return false;
    const auto read = [&](const char* column) {
        return static_cast<qint16>(GetLongField(*row, QString::fromLatin1(column)));
    };
    results.Num = read("Questions");
    results.PreAnswered = read("PreAnswered");
    results.PreCorrect = read("PreCorrect");
    results.PreSure = read("PreSure");
    results.PreSkipped = read("PreSkipped");
    results.Answered = read("Answered");
    results.Correct = read("Correct");
    results.Sure = read("Sure");
    results.Skipped = read("Skipped");
    results.Score = read("Score");
    return true;
}
