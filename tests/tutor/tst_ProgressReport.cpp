#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/Task.h"
#include "session/Session.h"
#include "students/Student.h"
#include "tutor/ProgressReport.h"

#include <QTest>

Q_DECLARE_METATYPE(ReportRow)
Q_DECLARE_METATYPE(ReportShares)

namespace {

// What the fixture course lists on each level when nothing else is picked.
const QStringList Goals = {QStringLiteral("Edit"), QStringLiteral("Empty")};
const QStringList Skills = {QStringLiteral("Open"), QStringLiteral("Save")};
const QStringList OpenTasks = {QStringLiteral("Task 1 - First"), QStringLiteral("Task 2 - Second"),
                               QStringLiteral("Task 3 - Third")};
const QStringList SaveTasks = {QStringLiteral("Task 1 - Only")};

QStringList Texts(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}

char* RowText(const ReportRow& row)
{
    return QTest::toString(QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(row.Questions)
                               .arg(row.Answered)
                               .arg(row.Correct)
                               .arg(row.Incorrect)
                               .arg(row.Skipped)
                               .arg(row.Score));
}

// Plays picks on the report: "tab N" selects level N, "pick N" the list's entry N.
void Play(ProgressReport& report, const QStringList& steps)
{
    for (const QString& step : steps) {
        const QStringList parts = step.split(QLatin1Char(' '));
        if (parts.at(0) == QLatin1String("tab"))
            report.SelectLevel(parts.at(1).toInt());
        else
            report.SelectEntry(parts.at(1).toInt());
    }
}

// The course, a student and a report over them, with journal rows changed before opening.
struct Setup
{
    explicit Setup(const QStringList& journalChanges = {})
        : fixture(t), student(std::make_unique<Student>(appSession()))
    {
        fixture.ChangeJournal(journalChanges);
        course = fixture.Open(t);
        student->PreResults = -1;
        student->PostResults = -1;
    }
    CourseObject* Object(int type, qint32 id) const { return course->GetObject(type, id); }

    TestServices t;
    CourseFixture fixture;
    std::unique_ptr<Course> course;
    std::unique_ptr<Student> student;
};

} // namespace

namespace QTest {
template <> char* toString(const ReportRow& row)
{
    return RowText(row);
}
template <> char* toString(const ReportShares& shares)
{
    return QTest::toString(
        QStringLiteral("%1 %2 %3").arg(shares.Sure).arg(shares.UnsureCorrect).arg(shares.Correct));
}
} // namespace QTest

// The report's levels, lists, counts, graph choice and graph preferences.
class TestProgressReport : public QObject
{
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void lineageFillsTheLevelsBelowWithFirstChildren();
    void picking_data();
    void picking();
    void pickingOnTheCourseLevelChangesNothing();
    void nothingIsNotAnObject();
    void counts_data();
    void counts();
    void recordedPretestAnswersShowAsFiftyTwentyFiveSeventyFive();
    void labsCheckedAndPassed_data();
    void labsCheckedAndPassed();
    void graph_data();
    void graph();
    void boxes_data();
    void boxes();
    void preferencesAtOpening_data();
    void preferencesAtOpening();
};

void TestProgressReport::opening_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selection");
    QTest::newRow("task: its skill's tasks in number order")
        << int(ObjectType::Task) << 1000 << OpenTasks << 2;
    QTest::newRow("the only task of a skill") << int(ObjectType::Task) << 1010 << SaveTasks << 0;
    QTest::newRow("skill") << int(ObjectType::Skill) << 101 << Skills << 1;
    QTest::newRow("goal without skills") << int(ObjectType::Goal) << 11 << Goals << 1;
    QTest::newRow("course alone") << int(ObjectType::Course) << 1
                                  << QStringList{QStringLiteral("Linux Text")} << 0;
}

void TestProgressReport::opening()
{
    QFETCH(int, type);
    QFETCH(int, id);
    Setup s;
    QVERIFY(s.course);
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(s.Object(type, id)));
    QCOMPARE(report.Level(), type);
    report.SelectLevel(report.Level());
    QTEST(report.Entries(), "entries");
    QTEST(report.Selection(), "selection");
    QCOMPARE(report.Current(), s.Object(type, id));
}

void TestProgressReport::lineageFillsTheLevelsBelowWithFirstChildren()
{
    Setup s;
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(s.Object(ObjectType::Goal, 10)));
    QCOMPARE(report.Chosen(ObjectType::Course), s.course.get());
    QCOMPARE(report.Chosen(ObjectType::Skill), s.Object(ObjectType::Skill, 100));
    QCOMPARE(report.Chosen(ObjectType::Task), s.Object(ObjectType::Task, 1001));
}

void TestProgressReport::picking_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selection");
    QTest::addColumn<int>("currentID");
    QTest::newRow("another skill, then the goals")
        << int(ObjectType::Task) << 1000 << Texts({"tab 3", "pick 1", "tab 2"}) << Goals << 0 << 10;
    QTest::newRow("another skill, then its tasks")
        << int(ObjectType::Task) << 1000 << Texts({"tab 3", "pick 1", "tab 4"}) << SaveTasks << 0
        << 1010;
    QTest::newRow("another task of the skill")
        << int(ObjectType::Task) << 1000 << Texts({"tab 4", "pick 0"}) << OpenTasks << 0 << 1001;
    QTest::newRow("a goal without skills lists no skills")
        << int(ObjectType::Skill) << 100 << Texts({"tab 2", "pick 1", "tab 3"}) << QStringList{}
        << -1 << 0;
    QTest::newRow("and no tasks") << int(ObjectType::Skill) << 100
                                  << Texts({"tab 2", "pick 1", "tab 4"}) << QStringList{} << -1
                                  << 0;
    QTest::newRow("back to the course") << int(ObjectType::Task) << 1010 << Texts({"tab 1"})
                                        << QStringList{QStringLiteral("Linux Text")} << 0 << 1;
    QTest::newRow("a pick past the list changes nothing")
        << int(ObjectType::Task) << 1000 << Texts({"tab 4", "pick 3"}) << OpenTasks << 2 << 1000;
}

void TestProgressReport::picking()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QStringList, steps);
    QFETCH(int, currentID);
    Setup s;
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(s.Object(type, id)));
    report.SelectLevel(report.Level());
    Play(report, steps);
    QTEST(report.Entries(), "entries");
    QTEST(report.Selection(), "selection");
    QCOMPARE(report.Current() ? report.Current()->ID : 0, currentID);
}

void TestProgressReport::pickingOnTheCourseLevelChangesNothing()
{
    Setup s;
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(s.course.get()));
    report.SelectLevel(ObjectType::Course);
    report.SelectEntry(0);
    QCOMPARE(report.Current(), s.course.get());
    QCOMPARE(report.Chosen(ObjectType::Task), s.Object(ObjectType::Task, 1001));
}

void TestProgressReport::nothingIsNotAnObject()
{
    ProgressReport report(nullptr);
    QVERIFY(!report.Open(nullptr));
}

void TestProgressReport::counts_data()
{
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<ReportRow>("pre");
    QTest::addColumn<ReportRow>("post");
    QTest::addColumn<ReportShares>("preShares");
    QTest::addColumn<ReportShares>("postShares");
    QTest::addColumn<int>("progress");
    QTest::newRow("no answers") << QStringList{} << int(ObjectType::Task) << 1000 << QStringList{}
                                << ReportRow{2, 0, 0, 0, 0, 0} << ReportRow{2, 0, 0, 0, 0, 0}
                                << ReportShares{} << ReportShares{} << 0;
    QTest::newRow("pretest 4 answered, 3 correct, 2 sure")
        << Texts({"UPDATE Task SET PreAnswered = 4, PreCorrect = 3, PreSure = 2 WHERE ID = "
                  "1000"})
        << int(ObjectType::Task) << 1000 << QStringList{} << ReportRow{2, 4, 3, 1, 0, 75}
        << ReportRow{2, 0, 0, 0, 0, 0} << ReportShares{50, 25, 75} << ReportShares{} << 0;
    QTest::newRow("skips are answered but neither correct nor incorrect")
        << Texts({"UPDATE Task SET Answered = 5, Correct = 2, Sure = 1, Skipped = 1, Score = "
                  "40, PreAnswered = 3, PreCorrect = 1, PreSkipped = 1, Done = -1 WHERE ID = "
                  "1010"})
        << int(ObjectType::Task) << 1010 << QStringList{} << ReportRow{0, 3, 1, 1, 1, 33}
        << ReportRow{0, 5, 2, 2, 1, 40} << ReportShares{0, 33, 33} << ReportShares{20, 20, 40}
        << 100;
    QTest::newRow("skill: two of three tasks done")
        << Texts({"UPDATE Skill SET TasksDone = 2, Questions = 3, Answered = 3, Correct = 3, "
                  "Sure = 3, Score = 100 WHERE ID = 100"})
        << int(ObjectType::Skill) << 100 << QStringList{} << ReportRow{3, 0, 0, 0, 0, 0}
        << ReportRow{3, 3, 3, 0, 0, 100} << ReportShares{} << ReportShares{100, 0, 100} << 66;
    QTest::newRow("a goal without skills shows zeros, not the skill shown before")
        << Texts({"UPDATE Skill SET TasksDone = 2, Questions = 3, Answered = 3, Correct = 3, "
                  "PreAnswered = 1 WHERE ID = 100"})
        << int(ObjectType::Skill) << 100 << Texts({"tab 2", "pick 1", "tab 3"}) << ReportRow{}
        << ReportRow{} << ReportShares{} << ReportShares{} << 0;
}

void TestProgressReport::counts()
{
    QFETCH(QStringList, journal);
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QStringList, steps);
    Setup s(journal);
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(s.Object(type, id)));
    report.SelectLevel(report.Level());
    Play(report, steps);
    QTEST(report.PreTestRow(), "pre");
    QTEST(report.PostTestRow(), "post");
    QTEST(report.PreTestShares(), "preShares");
    QTEST(report.PostTestShares(), "postShares");
    QTEST(report.Progress(), "progress");
}

void TestProgressReport::recordedPretestAnswersShowAsFiftyTwentyFiveSeventyFive()
{
    Setup s;
    const struct
    {
        bool correct;
        bool sure;
    } answers[] = {{true, true}, {true, true}, {true, false}, {false, true}};
    qint32 question = 1;
    for (const auto& answer : answers)
        QVERIFY(s.course->RecordAnswer(1000, question++, 1, QString(), true, answer.correct,
                                       answer.sure, false));
    auto* task = static_cast<Task*>(s.Object(ObjectType::Task, 1000));
    QVERIFY(s.course->TaskDone(*task, false));
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(task));
    report.SelectLevel(report.Level());
    QCOMPARE(report.PreTestRow(), (ReportRow{2, 4, 3, 1, 0, 75}));
    QCOMPARE(report.PreTestShares(), (ReportShares{50, 25, 75}));
    QCOMPARE(report.GraphData(), QStringLiteral("50\t25\t75\r\n0\t0\t0\r\n"));
    QCOMPARE(report.Progress(), 100);
    report.SelectLevel(ObjectType::Skill);
    QCOMPARE(report.PreTestShares(), (ReportShares{50, 25, 75}));
    QCOMPARE(report.Progress(), 33);
}

void TestProgressReport::labsCheckedAndPassed_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("passed");
    // Task 1001 failed, then passed; task 1000 passed, then failed; task 1010 passed.
    QTest::newRow("course") << int(ObjectType::Course) << 1 << 3 << 2;
    QTest::newRow("skill of two checked tasks") << int(ObjectType::Skill) << 100 << 2 << 1;
    QTest::newRow("task that passed at last") << int(ObjectType::Task) << 1001 << 1 << 1;
    QTest::newRow("task that failed at last") << int(ObjectType::Task) << 1000 << 1 << 0;
    QTest::newRow("task never checked") << int(ObjectType::Task) << 1002 << 0 << 0;
    QTest::newRow("goal without skills") << int(ObjectType::Goal) << 11 << 0 << 0;
}

void TestProgressReport::labsCheckedAndPassed()
{
    QFETCH(int, type);
    QFETCH(int, id);
    Setup s(Texts({"INSERT INTO LabCheckRun (RunNumber, TaskID, CheckID, Passed) VALUES (1, "
                   "1001, 1, 0), (1, 1001, 2, -1), (2, 1000, 3, -1), (3, 1001, 1, -1), (3, 1001, "
                   "2, -1), (4, 1000, 3, 0), (5, 1010, 4, -1)"}));
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(s.Object(type, id)));
    report.SelectLevel(report.Level());
    QTEST(report.LabsChecked(), "checked");
    QTEST(report.LabsPassed(), "passed");
}

void TestProgressReport::graph_data()
{
    QTest::addColumn<bool>("pre");
    QTest::addColumn<bool>("post");
    QTest::addColumn<int>("graph");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("data");
    QTest::newRow("both tests") << true << true << int(ReportGraph::BothTests) << QString()
                                << QStringLiteral("50\t25\t75\r\n25\t25\t50\r\n");
    QTest::newRow("pretest only") << true << false << int(ReportGraph::OneTest)
                                  << QStringLiteral("Pre Test Answers")
                                  << QStringLiteral("50\t25\t75\r\n");
    QTest::newRow("post-test only")
        << false << true << int(ReportGraph::OneTest) << QStringLiteral("Post Test Answers")
        << QStringLiteral("25\t25\t50\r\n");
}

void TestProgressReport::graph()
{
    QFETCH(bool, pre);
    QFETCH(bool, post);
    Setup s({QStringLiteral("UPDATE Task SET PreAnswered = 4, PreCorrect = 3, PreSure = 2, "
                            "Answered = 4, Correct = 2, Sure = 1 WHERE ID = 1000")});
    s.student->PreResults = pre ? -1 : 0;
    s.student->PostResults = post ? -1 : 0;
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(s.Object(ObjectType::Task, 1000)));
    report.SelectLevel(report.Level());
    QTEST(report.Graph(), "graph");
    QTEST(report.GraphTitle(), "title");
    QTEST(report.GraphData(), "data");
    QCOMPARE(report.GraphRows().size(), report.GraphTests().size());
}

void TestProgressReport::boxes_data()
{
    QTest::addColumn<bool>("pre");
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("preAfter");
    QTest::addColumn<bool>("postAfter");
    QTest::newRow("pretest off, post-test stays")
        << true << true << QStringLiteral("pre") << false << false << true;
    QTest::newRow("post-test off, pretest stays")
        << true << true << QStringLiteral("post") << false << true << false;
    QTest::newRow("the last box, pretest: post-test comes on")
        << true << false << QStringLiteral("pre") << false << false << true;
    QTest::newRow("the last box, post-test: pretest comes on")
        << false << true << QStringLiteral("post") << false << true << false;
    QTest::newRow("pretest back on")
        << false << true << QStringLiteral("pre") << true << true << true;
}

void TestProgressReport::boxes()
{
    QFETCH(bool, pre);
    QFETCH(bool, post);
    QFETCH(QString, box);
    QFETCH(bool, on);
    QFETCH(bool, preAfter);
    QFETCH(bool, postAfter);
    Setup s;
    s.student->PreResults = pre ? -1 : 0;
    s.student->PostResults = post ? -1 : 0;
    ProgressReport report(s.student.get());
    QVERIFY(report.Open(s.course.get()));
    if (box == QLatin1String("pre"))
        report.SetPreResults(on);
    else
        report.SetPostResults(on);
    QCOMPARE(report.PreResults(), preAfter);
    QCOMPARE(report.PostResults(), postAfter);
    QCOMPARE(s.student->PreResults, qint16(preAfter ? -1 : 0));
    QCOMPARE(s.student->PostResults, qint16(postAfter ? -1 : 0));
}

void TestProgressReport::preferencesAtOpening_data()
{
    QTest::addColumn<bool>("withStudent");
    QTest::addColumn<qint16>("pre");
    QTest::addColumn<qint16>("post");
    QTest::addColumn<bool>("preShown");
    QTest::addColumn<bool>("postShown");
    QTest::newRow("pretest only") << true << qint16(-1) << qint16(0) << true << false;
    QTest::newRow("both off shows the post-test")
        << true << qint16(0) << qint16(0) << false << true;
    QTest::newRow("no student: both") << false << qint16(0) << qint16(0) << true << true;
}

void TestProgressReport::preferencesAtOpening()
{
    QFETCH(bool, withStudent);
    QFETCH(qint16, pre);
    QFETCH(qint16, post);
    Setup s;
    s.student->PreResults = pre;
    s.student->PostResults = post;
    ProgressReport report(withStudent ? s.student.get() : nullptr);
    QVERIFY(report.Open(s.course.get()));
    QTEST(report.PreResults(), "preShown");
    QTEST(report.PostResults(), "postShown");
    // Opening only reads the preferences.
    QCOMPARE(s.student->PreResults, pre);
    QCOMPARE(s.student->PostResults, post);
}

QTEST_GUILESS_MAIN(TestProgressReport)
#include "tst_ProgressReport.moc"
