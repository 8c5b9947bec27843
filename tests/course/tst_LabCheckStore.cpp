#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/Database.h"
#include "course/LabCheckStore.h"
#include "course/Sql.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList Rows(Database& database, const QString& select)
{
    int error = 0;
    QString detail;
    PooledStatement query = database.Prepare(select, error, detail);
    QStringList rows;
    while (query && query->Next()) {
        QStringList values;
        for (int i = 0; i < query->ColumnCount(); ++i)
            values.append(query->Value(i).toString());
        rows.append(values.join(QLatin1Char('|')));
    }
    return rows;
}

LabCheckResult Result(qint32 checkID, bool passed, const QString& reason = {})
{
    LabCheck check;
    check.ID = checkID;
    return {check, {passed, reason}};
}

} // namespace

// The lab checks in a journal: a journal from before them gains the run table when it is opened
// and keeps everything else; runs are recorded and counted per course object.
class TestLabCheckStore : public QObject
{
    Q_OBJECT

private slots:
    void journalWithoutTheRunTableGainsIt();
    void courseWithoutTheCheckTableHasNoChecks();
    void checksLoadInTheirOrder();
    void runsAreRecordedAndCounted_data();
    void runsAreRecordedAndCounted();
};

void TestLabCheckStore::journalWithoutTheRunTableGainsIt()
{
    TestServices t;
    CourseFixture fixture(t);
    fixture.ChangeJournal({u"DROP TABLE LabCheckRun"_s, u"DROP TABLE LabCheck"_s});
    std::unique_ptr<Course> course = fixture.Open(t);
    QVERIFY(course);
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    QVERIFY(course->DB->HasTable(u"LabCheckRun"_s));
    // Only the journal's own run table is added; the course's check table stays absent.
    QVERIFY(!course->DB->HasTable(u"LabCheck"_s));
    QCOMPARE(Rows(*course->DB, u"SELECT name FROM sqlite_master WHERE name LIKE 'LabCheck%' "
                               "ORDER BY name"_s),
             (QStringList{u"LabCheckRun"_s, u"LabCheckRun_TaskID"_s}));
    QCOMPARE(Rows(*course->DB, u"SELECT ID, Name FROM Task ORDER BY ID"_s),
             (QStringList{u"1000|Third"_s, u"1001|First"_s, u"1002|Second"_s, u"1010|Only"_s}));
    LabCheckStore store(*course->DB);
    QVERIFY(store.Record(1001, {Result(1, true, u"fine"_s)},
                         QDateTime(QDate(2027, 1, 3), QTime(9, 30))));
    QCOMPARE(Rows(*course->DB, u"SELECT RunNumber, TaskID, CheckID, Passed, Reason, RunDate FROM "
                               "LabCheckRun"_s),
             QStringList{u"1|1001|1|-1|fine|2027-01-03T09:30:00"_s});
    // Opened again, the journal is left as it is: the table and its row stay.
    course.reset();
    course = fixture.Open(t);
    QCOMPARE(Rows(*course->DB, u"SELECT COUNT(*) FROM LabCheckRun"_s), QStringList{u"1"_s});
}

void TestLabCheckStore::courseWithoutTheCheckTableHasNoChecks()
{
    TestServices t;
    CourseFixture fixture(t);
    fixture.ChangeJournal({u"DROP TABLE LabCheck"_s});
    std::unique_ptr<Course> course = fixture.Open(t);
    QVERIFY(course);
    QList<LabCheck> checks{LabCheck()};
    QVERIFY(LabCheckStore(*course->DB).Load(1001, checks));
    QVERIFY(checks.isEmpty());
}

void TestLabCheckStore::checksLoadInTheirOrder()
{
    TestServices t;
    CourseFixture fixture(t, {u"INSERT INTO LabCheck (ID, TaskID, Number, Kind, File, Text, Hint, "
                              "IgnoreLineEndings, IgnoreTrailingSpaces, TimeLimit) VALUES "
                              "(7, 1001, 2, 'command', 'Checks/a.sh', '[\"x y\",\"z\"]', '', -1, "
                              "-1, 4), (3, 1001, 1, 'same_as_answer', 'notes.txt', '', 'Look.', "
                              "0, -1, 10), (9, 1000, 1, 'exists', 'x.txt', '', '', -1, -1, 10)"_s});
    std::unique_ptr<Course> course = fixture.Open(t);
    QList<LabCheck> checks;
    QVERIFY(LabCheckStore(*course->DB).Load(1001, checks));
    QCOMPARE(checks.size(), 2);
    QCOMPARE(checks[0].ID, 3);
    QVERIFY(checks[0].kind == LabCheck::Kind::SameAsAnswer);
    QCOMPARE(checks[0].Hint, u"Look."_s);
    QVERIFY(!checks[0].IgnoreLineEndings);
    QVERIFY(checks[0].IgnoreTrailingSpaces);
    QVERIFY(checks[1].kind == LabCheck::Kind::Command);
    QCOMPARE(checks[1].File, u"Checks/a.sh"_s);
    QCOMPARE(checks[1].Arguments, (QStringList{u"x y"_s, u"z"_s}));
    QCOMPARE(checks[1].TimeLimitSeconds, 4);
}

void TestLabCheckStore::runsAreRecordedAndCounted_data()
{
    QTest::addColumn<int>("objType");
    QTest::addColumn<qint32>("id");
    QTest::addColumn<int>("checked");
    QTest::addColumn<int>("passed");
    // Task 1001: failed, then passed; 1000: passed, then failed; 1010 (skill 101): passed.
    QTest::newRow("course") << int(ObjectType::Course) << 1 << 3 << 2;
    QTest::newRow("goal") << int(ObjectType::Goal) << 10 << 3 << 2;
    QTest::newRow("empty goal") << int(ObjectType::Goal) << 11 << 0 << 0;
    QTest::newRow("skill") << int(ObjectType::Skill) << 100 << 2 << 1;
    QTest::newRow("task passed at last") << int(ObjectType::Task) << 1001 << 1 << 1;
    QTest::newRow("task failed at last") << int(ObjectType::Task) << 1000 << 1 << 0;
    QTest::newRow("task never checked") << int(ObjectType::Task) << 1002 << 0 << 0;
}

void TestLabCheckStore::runsAreRecordedAndCounted()
{
    QFETCH(int, objType);
    QFETCH(qint32, id);
    QFETCH(int, checked);
    QFETCH(int, passed);
    TestServices t;
    CourseFixture fixture(t);
    std::unique_ptr<Course> course = fixture.Open(t);
    LabCheckStore store(*course->DB);
    const QDateTime when(QDate(2027, 1, 3), QTime(9, 0));
    QVERIFY(store.Record(1001, {Result(1, true), Result(2, false)}, when));
    QVERIFY(store.Record(1000, {Result(5, true)}, when));
    QVERIFY(store.Record(1001, {Result(1, true), Result(2, true)}, when));
    QVERIFY(store.Record(1000, {Result(5, false)}, when));
    QVERIFY(store.Record(1010, {Result(8, true)}, when));
    LabCheckTally tally;
    QVERIFY(store.Tally(objType, id, tally));
    QCOMPARE(tally.checked, checked);
    QCOMPARE(tally.passed, passed);
}

QTEST_GUILESS_MAIN(TestLabCheckStore)
#include "tst_LabCheckStore.moc"
