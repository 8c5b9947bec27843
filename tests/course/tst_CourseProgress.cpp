#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "course/Task.h"

#include <QTest>

namespace {

Task* TaskOf(Course& course, qint32 id)
{
    return static_cast<Task*>(course.GetObject(ObjectType::Task, id));
}

// Answers question ids first..first+count-1 of a task, the first `right` of them correctly.
void Answer(Course& course, qint32 taskID, int first, int count, int right, bool preTest = false)
{
    for (int n = 0; n < count; ++n)
        QVERIFY(
            course.RecordAnswer(taskID, first + n, 1, QString(), preTest, n < right, true, false));
}

QVariant Column(const CourseFixture& fixture, const QString& table, qint32 id,
                const QString& column)
{
    std::unique_ptr<Database> database;
    if (!OpenDatabase(fixture.journal, database, true))
        return {};
    std::unique_ptr<RecordSet> row;
    if (!OpenRecords(
            *database,
            Sql(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = ?"), {id}),
            row) ||
        row->IsEOF())
        return {};
    QVariant value;
    row->Value(column, value);
    return value;
}

} // namespace

// Answers, task completion and the roll-up of counts and scores through the tree.
class TestCourseProgress : public QObject
{
    Q_OBJECT

private slots:
    void percent_data();
    void percent();
    void taskScores_data();
    void taskScores();
    void skipsNeverOverwriteAnswers();
    void sureIsStoredAsAnsweredAndTalliedWhenRight();
    void recordedAnswersAreOnDisk();
    void skippingAFinishedTaskKeepsItNotSkipped();
    void skippingAnUnfinishedTaskLeavesTalliesAlone();
    void rollUpCompletesTheSkillAndNamesTheHighestDoneAncestor();
    void testingOutCopiesThePretest();
    void getResults();
};

void TestCourseProgress::percent_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("percent");
    QTest::newRow("nothing") << 0 << 0 << 0;
    QTest::newRow("three of four") << 4 << 3 << 75;
    QTest::newRow("two of three truncates") << 3 << 2 << 66;
    QTest::newRow("more than all") << 2 << 5 << 100;
    QTest::newRow("negative part") << 4 << -1 << 0;
}

void TestCourseProgress::percent()
{
    QFETCH(int, total);
    QFETCH(int, part);
    QTEST(int(Percent(total, part)), "percent");
}

void TestCourseProgress::taskScores_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("score");
    QTest::newRow("75") << 4 << 3 << 75;
    QTest::newRow("66") << 3 << 2 << 66;
    QTest::newRow("no answers") << 0 << 0 << 0;
}

void TestCourseProgress::taskScores()
{
    TestServices t;
    QFETCH(int, answers);
    QFETCH(int, right);
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Answer(*course, 1001, 1, answers, right);
    Task* task = TaskOf(*course, 1001);
    QVERIFY(course->TaskDone(*task, false));
    QTEST(int(task->Score), "score");
    QTEST(Column(fixture, QStringLiteral("Task"), 1001, QStringLiteral("Score")).toInt(), "score");
    QCOMPARE(Column(fixture, QStringLiteral("Task"), 1001, QStringLiteral("Answered")).toInt(),
             answers);
    QCOMPARE(Column(fixture, QStringLiteral("Task"), 1001, QStringLiteral("Done")).toInt(), -1);
    QVERIFY(task->Done());
    QVERIFY(!task->DoneDate.isEmpty());
}

void TestCourseProgress::skipsNeverOverwriteAnswers()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    QVERIFY(course->RecordAnswer(1001, 7, 2, QString(), false, true, false, false));
    QVERIFY(course->RecordAnswer(1001, 7, 0, QString(), false, false, false, true));
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 7, QStringLiteral("Correct")).toInt(), -1);
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 7, QStringLiteral("Skipped")).toInt(), 0);
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 7, QStringLiteral("AnswerInt")).toInt(), 2);
    QVERIFY(course->RecordAnswer(1001, 8, 0, QString(), false, false, false, true));
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 8, QStringLiteral("Skipped")).toInt(), -1);
    QVERIFY(course->RecordAnswer(1001, 8, 0, QStringLiteral("typed"), false, false, false, false));
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 8, QStringLiteral("Skipped")).toInt(), 0);
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 8, QStringLiteral("AnswerText")).toString(),
             QStringLiteral("typed"));
}

void TestCourseProgress::sureIsStoredAsAnsweredAndTalliedWhenRight()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    QVERIFY(course->RecordAnswer(1001, 1, 1, QString(), true, false, true, false));
    QVERIFY(course->RecordAnswer(1001, 2, 1, QString(), true, true, true, false));
    // "Sure" and wrong is kept for the item analysis; only sure and right counts as sure.
    QCOMPARE(Column(fixture, QStringLiteral("PreAnswers"), 1, QStringLiteral("Sure")).toInt(), -1);
    QCOMPARE(Column(fixture, QStringLiteral("PreAnswers"), 2, QStringLiteral("Sure")).toInt(), -1);
    TestTally tally;
    QVERIFY(course->TallyAnswers(*TaskOf(*course, 1001), tally, true));
    QCOMPARE(tally.Questions, qint16(1));
    QCOMPARE(tally.Answered, qint16(2));
    QCOMPARE(tally.Correct, qint16(1));
    QCOMPARE(tally.Sure, qint16(1));
    QCOMPARE(tally.Skipped, qint16(0));
}

void TestCourseProgress::recordedAnswersAreOnDisk()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    QVERIFY(course->RecordAnswer(1001, 3, 4, QStringLiteral("x"), false, true, true, false));
    // Another connection, as after a crash and restart, sees the answer at once.
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 3, QStringLiteral("AnswerInt")).toInt(), 4);
}

void TestCourseProgress::skippingAFinishedTaskKeepsItNotSkipped()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Task* task = TaskOf(*course, 1001);
    Answer(*course, 1001, 1, 2, 2);
    QVERIFY(course->TaskDone(*task, false));
    Answer(*course, 1001, 3, 2, 0);
    QVERIFY(course->TaskDone(*task, true));
    QCOMPARE(task->Skipped, qint16(0));
    QCOMPARE(Column(fixture, QStringLiteral("Task"), 1001, QStringLiteral("TaskSkipped")).toInt(),
             0);
    QCOMPARE(Column(fixture, QStringLiteral("Task"), 1001, QStringLiteral("Answered")).toInt(), 4);
    QCOMPARE(task->Score, qint16(50));
}

void TestCourseProgress::skippingAnUnfinishedTaskLeavesTalliesAlone()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Task* task = TaskOf(*course, 1001);
    Answer(*course, 1001, 1, 2, 1);
    QVERIFY(course->TaskDone(*task, true));
    QVERIFY(task->Done());
    QCOMPARE(task->Skipped, qint16(-1));
    QCOMPARE(Column(fixture, QStringLiteral("Task"), 1001, QStringLiteral("TaskSkipped")).toInt(),
             -1);
    QCOMPARE(Column(fixture, QStringLiteral("Task"), 1001, QStringLiteral("Answered")).toInt(), 0);
    QCOMPARE(task->Score, qint16(0));
}

void TestCourseProgress::rollUpCompletesTheSkillAndNamesTheHighestDoneAncestor()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Answer(*course, 1010, 1, 2, 2);
    QVERIFY(course->TaskDone(*TaskOf(*course, 1010), false)); // skill 101 done
    QCOMPARE(t.globals.PendingNotice.Request, 2004);
    Answer(*course, 1000, 10, 2, 1);
    QVERIFY(course->TaskDone(*TaskOf(*course, 1000), false));
    QVERIFY(course->TaskDone(*TaskOf(*course, 1001), false));
    CourseObject* skill = course->GetObject(ObjectType::Skill, 100);
    QCOMPARE(skill->TasksDone, qint16(2));
    QVERIFY(!skill->Done());
    QCOMPARE(t.globals.PendingNotice.Request, 2003);
    QVERIFY(course->TaskDone(*TaskOf(*course, 1002), false));
    QVERIFY(skill->Done());
    QVERIFY(!skill->DoneDate.isEmpty());
    CourseObject* goal = course->GetObject(ObjectType::Goal, 10);
    QVERIFY(goal->Done());
    QCOMPARE(goal->TasksDone, qint16(4));
    QCOMPARE(Column(fixture, QStringLiteral("Goal"), 10, QStringLiteral("TasksDone")).toInt(), 4);
    // The empty goal is never done, so the course is not: the goal is the highest done.
    QVERIFY(!course->Done());
    QCOMPARE(t.globals.PendingNotice.Request, 2005);
    QCOMPARE(t.globals.PendingNotice.Name, QStringLiteral("Edit"));
    // Parent scores come from summed counts: 4 answers, 3 right.
    QCOMPARE(goal->Score, qint16(75));
    QCOMPARE(course->TasksDone, qint16(4));
}

void TestCourseProgress::testingOutCopiesThePretest()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Answer(*course, 1001, 1, 1, 1, true);
    QVERIFY(course->TestOutOfTask(*TaskOf(*course, 1001)));
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 1, QStringLiteral("Correct")).toInt(), -1);
    QCOMPARE(Column(fixture, QStringLiteral("Answers"), 1, QStringLiteral("Sure")).toInt(), -1);
    QVERIFY(TaskOf(*course, 1001)->Done());
    QCOMPARE(TaskOf(*course, 1001)->Score, qint16(100));
}

void TestCourseProgress::getResults()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    Answer(*course, 1000, 1, 2, 1, true);
    Answer(*course, 1000, 1, 2, 2);
    QVERIFY(course->TaskDone(*TaskOf(*course, 1000), false));
    ObjectResults results;
    QVERIFY(course->GetResults(*TaskOf(*course, 1000), results));
    QCOMPARE(results.Num, qint16(2));
    QCOMPARE(results.PreAnswered, qint16(2));
    QCOMPARE(results.PreCorrect, qint16(1));
    QCOMPARE(results.Correct, qint16(2));
    QCOMPARE(results.Score, qint16(100));
    QVERIFY(course->GetResults(*course, results));
    QCOMPARE(results.Answered, qint16(2));
    QCOMPARE(results.Num, qint16(0));
}

QTEST_GUILESS_MAIN(TestCourseProgress)
#include "tst_CourseProgress.moc"
