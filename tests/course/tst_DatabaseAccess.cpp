#include "TestServices.h"
#include "course/CourseSchema.h"
#include "course/DatabaseAccess.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>

namespace {

// A database with the full layout and a few rows written by plain SQL.
std::unique_ptr<Database> MakeDatabase(TestServices& t, const QStringList& statements = {})
{
    int error = 0;
    QString detail;
    auto database = Database::Create(t.Dir() + QStringLiteral("/Course.mdb"), error, detail);
    if (!database || CreateCourseSchema(*database, detail) != 0)
        qFatal("cannot build the fixture: %s", qPrintable(detail));
    for (const QString& statement : statements) {
        if (database->Execute(Sql(statement), detail) != 0)
            qFatal("fixture statement failed: %s", qPrintable(detail));
    }
    return database;
}

QStringList ColumnValues(RecordSet& records, const QString& column)
{
    QStringList values;
    while (!records.IsEOF()) {
        values.append(GetStrField(records, column));
        records.MoveNext();
    }
    return values;
}

} // namespace

// The database layer over SQLite: null rules, text sizes, yes/no sums, seeking, writing rows,
// and the messages of every failure.
class TestDatabaseAccess : public QObject
{
    Q_OBJECT

private slots:
    void nullsReadAsEmptyValues();
    void yesNoReadsTrueForAnyNonZero_data();
    void yesNoReadsTrueForAnyNonZero();
    void sumOfYesNoIsNegative();
    void overlongTextIsCutSilently();
    void tableModeFollowsTheCurrentIndex();
    void seekFindsOrSetsNoMatch_data();
    void seekFindsOrSetsNoMatch();
    void addNewGivesTheGeneratedIdThroughTheBookmark();
    void editWritesThroughAQuery();
    void emptySetIsBothEndAndBeginning();
    void deleteWithABoundValue();
    void dateFieldsRoundTrip();
    void fieldErrorsAreShownWithTheColumn();
    void setterErrorsNameTheValue();
    void openingFailuresAreLogged_data();
    void openingFailuresAreLogged();
    void readOnlyDatabaseRefusesWrites();
    void valuesNeverBecomeStatementText();
    void plainNames_data();
    void plainNames();
    void selectAllStatementsAreSplit_data();
    void selectAllStatementsAreSplit();
    void readScopeCommitsItsWritesWhenItFinishes();
    void readScopeInsideATransactionLeavesItToItsOwner();
};

void TestDatabaseAccess::nullsReadAsEmptyValues()
{
    TestServices t;
    auto database =
        MakeDatabase(t, {QStringLiteral("INSERT INTO Task (ID, ParentID, Name, TaskFile, "
                                        "Score, Done, DoneDate) VALUES (1, 1, NULL, "
                                        "NULL, NULL, NULL, NULL)")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Task"), records));
    QCOMPARE(GetStrField(*records, QStringLiteral("Name")), QString());
    QCOMPARE(GetLongField(*records, QStringLiteral("Score")), 0);
    QCOMPARE(GetBoolField(*records, QStringLiteral("Done")), false);
    QCOMPARE(GetDateField(*records, QStringLiteral("DoneDate")), QString());
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestDatabaseAccess::yesNoReadsTrueForAnyNonZero_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("read");
    QTest::newRow("-1") << -1 << true;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("7") << 7 << true;
    QTest::newRow("0") << 0 << false;
}

void TestDatabaseAccess::yesNoReadsTrueForAnyNonZero()
{
    TestServices t;
    QFETCH(int, stored);
    auto database = MakeDatabase(
        t, {QStringLiteral("INSERT INTO Task (ID, ParentID, Done) VALUES (1, 1, %1)").arg(stored)});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Task"), records));
    QTEST(GetBoolField(*records, QStringLiteral("Done")), "read");
}

void TestDatabaseAccess::sumOfYesNoIsNegative()
{
    TestServices t;
    auto database = MakeDatabase(t);
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Answers"), records));
    for (int id = 1; id <= 4; ++id) {
        QCOMPARE(records->AddNew(), 0);
        QVERIFY(SetLongField(*records, QStringLiteral("ID"), id));
        QVERIFY(SetLongField(*records, QStringLiteral("TaskID"), 9));
        QVERIFY(SetBoolField(*records, QStringLiteral("Correct"), id == 2 ? 0 : 1));
        QCOMPARE(records->Update(), 0);
    }
    QVERIFY(OpenRecords(*database,
                        Sql(QStringLiteral("SELECT SUM(Correct) AS Right, SUM(Answered) as Seen "
                                           "FROM Answers WHERE TaskID = ?"),
                            {9}),
                        records));
    QCOMPARE(GetLongField(*records, QStringLiteral("Right")), -3);
    QCOMPARE(GetLongField(*records, QStringLiteral("Seen")), 0);
}

void TestDatabaseAccess::overlongTextIsCutSilently()
{
    TestServices t;
    auto database = MakeDatabase(t, {QStringLiteral("INSERT INTO Student (ID) VALUES (1)")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Student"), records));
    QCOMPARE(records->Edit(), 0);
    const QString forty = QStringLiteral("0123456789012345678901234567890123456789");
    QVERIFY(SetStrField(*records, QStringLiteral("Name"), forty));
    QCOMPARE(records->Update(), 0);
    QVERIFY(OpenRecords(*database, QStringLiteral("Student"), records));
    QCOMPARE(GetStrField(*records, QStringLiteral("Name")), forty.left(30));
    QCOMPARE(records->DefinedSize(QStringLiteral("Name")), 30);
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestDatabaseAccess::tableModeFollowsTheCurrentIndex()
{
    TestServices t;
    auto database = MakeDatabase(t, {QStringLiteral("INSERT INTO Skill (ID, ParentID, Name) VALUES "
                                                    "(5, 2, 'e'), (3, 1, 'c'), (9, 1, 'i'), "
                                                    "(4, 2, 'd')")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Skill"), records, QStringLiteral("IDIndex")));
    QCOMPARE(ColumnValues(*records, QStringLiteral("Name")),
             QStringList({QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
                          QStringLiteral("i")}));
    // Children of goal 2: seek the first, then scan while the parent matches.
    QCOMPARE(records->SetIndex(QStringLiteral("ParentID")), 0);
    QCOMPARE(records->Seek(QStringLiteral(">="), 2), 0);
    QStringList children;
    while (!records->IsEOF() && GetLongField(*records, QStringLiteral("ParentID")) == 2) {
        children.append(GetStrField(*records, QStringLiteral("Name")));
        records->MoveNext();
    }
    QCOMPARE(children, QStringList({QStringLiteral("d"), QStringLiteral("e")}));
    // Changing the index keeps the current row; moving goes on in the new order.
    QCOMPARE(records->Seek(QStringLiteral("="), 1), 0);
    QCOMPARE(GetStrField(*records, QStringLiteral("Name")), QStringLiteral("c"));
    QCOMPARE(records->SetIndex(QStringLiteral("IDIndex")), 0);
    QCOMPARE(records->MoveNext(), 0);
    QCOMPARE(GetStrField(*records, QStringLiteral("Name")), QStringLiteral("d"));
    QCOMPARE(records->SetIndex(QStringLiteral("NoSuchIndex")), 3265);
}

void TestDatabaseAccess::seekFindsOrSetsNoMatch_data()
{
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("noMatch");
    QTest::addColumn<bool>("eof");
    QTest::addColumn<QString>("name");
    QTest::newRow("= found") << "=" << 20 << false << false << "b";
    QTest::newRow("= missing") << "=" << 15 << true << true << "";
    QTest::newRow(">= exact") << ">=" << 20 << false << false << "b";
    QTest::newRow(">= between") << ">=" << 15 << false << false << "b";
    QTest::newRow(">= past the end") << ">=" << 99 << true << true << "";
}

void TestDatabaseAccess::seekFindsOrSetsNoMatch()
{
    TestServices t;
    QFETCH(QString, comparison);
    QFETCH(int, key);
    auto database = MakeDatabase(t, {QStringLiteral("INSERT INTO Goal (ID, ParentID, Name) VALUES "
                                                    "(10, 1, 'a'), (20, 1, 'b'), (30, 1, 'c')")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Goal"), records, QStringLiteral("IDIndex")));
    QCOMPARE(records->Seek(comparison, key), 0);
    QTEST(records->NoMatch(), "noMatch");
    QTEST(records->IsEOF(), "eof");
    if (!records->IsEOF())
        QTEST(GetStrField(*records, QStringLiteral("Name")), "name");
}

void TestDatabaseAccess::addNewGivesTheGeneratedIdThroughTheBookmark()
{
    TestServices t;
    auto database = MakeDatabase(t);
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Syllabus"), records));
    qint64 ids[2] = {};
    for (qint64& id : ids) {
        QCOMPARE(records->AddNew(), 0);
        QVERIFY(SetStrField(*records, QStringLiteral("Name"), QStringLiteral("Week one")));
        QCOMPARE(records->Update(), 0);
        QCOMPARE(records->SetBookmark(records->LastModified()), 0);
        id = GetLongField(*records, QStringLiteral("ID"));
    }
    QVERIFY(ids[0] > 0);
    QCOMPARE(ids[1], ids[0] + 1);
    QCOMPARE(GetStrField(*records, QStringLiteral("Name")), QStringLiteral("Week one"));
}

void TestDatabaseAccess::editWritesThroughAQuery()
{
    TestServices t;
    auto database = MakeDatabase(t, {QStringLiteral("INSERT INTO Task (ID, ParentID, Score) VALUES "
                                                    "(1, 1, 10), (2, 1, 20)")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, Sql(QStringLiteral("SELECT * FROM Task WHERE ID = ?"), {2}),
                        records));
    QCOMPARE(records->Edit(), 0);
    QVERIFY(SetLongField(*records, QStringLiteral("Score"), 95));
    QCOMPARE(GetLongField(*records, QStringLiteral("Score")), 95); // the edit buffer reads back
    QCOMPARE(records->Update(), 0);
    QVERIFY(OpenRecords(*database, QStringLiteral("Task"), records, QStringLiteral("IDIndex")));
    QCOMPARE(ColumnValues(*records, QStringLiteral("Score")),
             QStringList({QStringLiteral("10"), QStringLiteral("95")}));
}

void TestDatabaseAccess::emptySetIsBothEndAndBeginning()
{
    TestServices t;
    auto database = MakeDatabase(t);
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Cleanup"), records));
    QVERIFY(records->IsEOF());
    QVERIFY(records->IsBOF());
    QVERIFY(OpenRecords(
        *database, Sql(QStringLiteral("SELECT * FROM Goal WHERE ParentID = ?"), {1}), records));
    QVERIFY(records->IsEOF());
    QVERIFY(records->IsBOF());
}

void TestDatabaseAccess::deleteWithABoundValue()
{
    TestServices t;
    auto database = MakeDatabase(t, {QStringLiteral("INSERT INTO ToDo (SyllabusID, ObjType, ObjID) "
                                                    "VALUES (1, 2, 5), (2, 2, 6), (1, 4, 7)")});
    QVERIFY(
        ExecuteSQL(*database, Sql(QStringLiteral("DELETE FROM ToDo WHERE SyllabusID = ?"), {1})));
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("ToDo"), records));
    QCOMPARE(ColumnValues(*records, QStringLiteral("ObjID")), QStringList{QStringLiteral("6")});
}

void TestDatabaseAccess::dateFieldsRoundTrip()
{
    TestServices t;
    auto database =
        MakeDatabase(t, {QStringLiteral("INSERT INTO Task (ID, ParentID) VALUES (1, 1)")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Task"), records));
    QCOMPARE(records->Edit(), 0);
    QVERIFY(SetDateField(*records, QStringLiteral("DoneDate"),
                         QDateTime(QDate(2026, 3, 4), QTime(17, 5))));
    QCOMPARE(records->Update(), 0);
    QVERIFY(OpenRecords(*database, QStringLiteral("Task"), records));
    QCOMPARE(GetDateField(*records, QStringLiteral("DoneDate")), QStringLiteral("03/04/26"));
    QCOMPARE(GetStrField(*records, QStringLiteral("DoneDate")),
             QStringLiteral("2026-03-04T17:05:00"));
}

void TestDatabaseAccess::fieldErrorsAreShownWithTheColumn()
{
    TestServices t;
    auto database = MakeDatabase(t, {QStringLiteral("INSERT INTO Task (ID, ParentID, Name) VALUES "
                                                    "(1, 1, 'word')")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Task"), records));
    QCOMPARE(GetLongField(*records, QStringLiteral("Nope")), 0);
    QCOMPARE(GetStrField(*records, QStringLiteral("Nope")), QString());
    QCOMPARE(GetLongField(*records, QStringLiteral("Name")), 0);
    // The student reads plain words; the numbers go to the log.
    const QString inside = QStringLiteral(
        "Error|Error Message|Something went wrong inside the program.  Try again; if it happens "
        "again, tell your instructor.  The details are in the error log.\r\n");
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({inside + QStringLiteral("Unable to get value from field Nope"),
                          inside + QStringLiteral("Unable to get value from field Nope"),
                          inside + QStringLiteral("Unable to get value from field Name")}));
    const QStringList log = t.LogLines();
    QCOMPARE(log.size(), 3);
    QVERIFY(log.at(0).endsWith(QStringLiteral("ERROR MESSAGE - Error 3265: Item not found in this "
                                              "collection. (Unable to get value from field "
                                              "Nope)")));
    QVERIFY(log.at(2).endsWith(QStringLiteral("ERROR MESSAGE - Error 13: Type mismatch (Unable to "
                                              "get value from field Name)")));
}

void TestDatabaseAccess::setterErrorsNameTheValue()
{
    TestServices t;
    auto database =
        MakeDatabase(t, {QStringLiteral("INSERT INTO Task (ID, ParentID) VALUES (1, 1)")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Task"), records));
    QVERIFY(!SetLongField(*records, QStringLiteral("Score"), 5)); // no Edit yet
    QCOMPARE(records->Edit(), 0);
    QVERIFY(!SetLongField(*records, QStringLiteral("Score"), 70000));
    QVERIFY(!SetBoolField(*records, QStringLiteral("Nope"), 1));
    QVERIFY(!SetStrField(*records, QStringLiteral("Nope"), QStringLiteral("x")));
    QVERIFY(!SetDateField(*records, QStringLiteral("Nope"), QDateTime(QDate(2026, 1, 2), QTime())));
    const QString inside = QStringLiteral(
        "Error|Error Message|Something went wrong inside the program.  Try again; if it happens "
        "again, tell your instructor.  The details are in the error log.\r\n");
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({inside + QStringLiteral("Trying to set Score to 5"),
                          inside + QStringLiteral("Trying to set Score to 70000"),
                          inside + QStringLiteral("Trying to set Nope to 1"),
                          inside + QStringLiteral("Trying to set Nope to x"),
                          inside + QStringLiteral("Trying to set Nope to 01/02/26")}));
    QVERIFY(t.LogLines().at(1).endsWith(
        QStringLiteral("ERROR MESSAGE - Error 6: Overflow (Trying to set Score to 70000)")));
}

void TestDatabaseAccess::openingFailuresAreLogged_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing file") << QByteArray() << "Error 53: File not found";
    QTest::newRow("not a database") << QByteArray("this is plainly not SQLite, just some text")
                                    << "Error 3343: Unrecognized database format.";
    // Opened read-only, a pipe would hold SQLite until something wrote to it.
    QTest::newRow("a named pipe") << QByteArray("fifo") << "Error 3049: Can't open database.";
}

void TestDatabaseAccess::openingFailuresAreLogged()
{
    TestServices t;
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    const QString path = t.Dir() + QStringLiteral("/Journal.mdb");
    if (content == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    std::unique_ptr<Database> database;
    QVERIFY(!OpenDatabase(path, database, content == "fifo"));
    QVERIFY(!database);
    QCOMPARE(t.LogLines().size(), 1);
    QVERIFY2(t.LogLines().at(0).contains(QStringLiteral("DEBUG ERROR - ") + expected),
             qPrintable(t.LogLines().at(0)));
    QVERIFY(!content.isEmpty() || !QFile::exists(path)); // never created behind our back
}

void TestDatabaseAccess::readOnlyDatabaseRefusesWrites()
{
    TestServices t;
    {
        auto database =
            MakeDatabase(t, {QStringLiteral("INSERT INTO Task (ID, ParentID) VALUES (1, 1)")});
    }
    std::unique_ptr<Database> database;
    QVERIFY(OpenDatabase(t.Dir() + QStringLiteral("/Course.mdb"), database, true));
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Task"), records));
    QCOMPARE(records->Edit(), 3027);
    QVERIFY(!ExecuteSQL(*database, Sql(QStringLiteral("DELETE FROM Task WHERE ID = ?"), {1})));
    QVERIFY(!OpenRecords(*database, QStringLiteral("NoTable"), records));
    const QStringList log = t.LogLines();
    QCOMPARE(log.size(), 2);
    QVERIFY(log.at(0).contains(QStringLiteral("Error 3027: ")));
    QVERIFY(log.at(1).contains(QStringLiteral("Error 3078: Couldn't find input table or query. "
                                              "(NoTable)")));
}

void TestDatabaseAccess::valuesNeverBecomeStatementText()
{
    TestServices t;
    auto database =
        MakeDatabase(t, {QStringLiteral("INSERT INTO Syllabus (Name) VALUES ('keep')")});
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(*database, QStringLiteral("Syllabus"), records));
    QCOMPARE(records->AddNew(), 0);
    QVERIFY(SetStrField(*records, QStringLiteral("Name"),
                        QStringLiteral("x'); DROP TABLE Syllabus;--")));
    QCOMPARE(records->Update(), 0);
    QVERIFY(OpenRecords(*database,
                        Sql(QStringLiteral("SELECT * FROM Syllabus WHERE Name = ?"),
                            {QStringLiteral("x'); DROP TABLE Syllabus;--")}),
                        records));
    QVERIFY(!records->IsEOF());
    QVERIFY(database->HasTable(QStringLiteral("Syllabus")));
}

void TestDatabaseAccess::plainNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");
    QTest::newRow("word") << QStringLiteral("Task") << true;
    QTest::newRow("underscore and digits") << QStringLiteral("_Task2") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("leading digit") << QStringLiteral("2Task") << false;
    QTest::newRow("statement") << QStringLiteral("Task;DROP") << false;
    QTest::newRow("space") << QStringLiteral("Task ") << false;
    QTest::newRow("non-ASCII letter") << QStringLiteral("T\u00e2che") << false;
}

void TestDatabaseAccess::plainNames()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);
    QCOMPARE(IsPlainName(text), plain);
}

void TestDatabaseAccess::selectAllStatementsAreSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("split");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("rest");
    QTest::newRow("with a condition") << QStringLiteral("SELECT * FROM Task WHERE ID = ?") << true
                                      << QStringLiteral("Task") << QStringLiteral(" WHERE ID = ?");
    QTest::newRow("any case and spacing")
        << QStringLiteral("  select\t*\nfrom  Goal") << true << QStringLiteral("Goal") << QString();
    QTest::newRow("order") << QStringLiteral("SELECT * FROM Task_2 ORDER BY ID") << true
                           << QStringLiteral("Task_2") << QStringLiteral(" ORDER BY ID");
    QTest::newRow("no space before FROM")
        << QStringLiteral("SELECT *FROM Task") << false << QString() << QString();
    QTest::newRow("columns") << QStringLiteral("SELECT ID FROM Task") << false << QString()
                             << QString();
    QTest::newRow("longer word") << QStringLiteral("SELECTED * FROM Task") << false << QString()
                                 << QString();
    QTest::newRow("quoted table") << QStringLiteral("SELECT * FROM [Task]") << false << QString()
                                  << QString();
    QTest::newRow("nothing after FROM")
        << QStringLiteral("SELECT * FROM ") << false << QString() << QString();
}

void TestDatabaseAccess::selectAllStatementsAreSplit()
{
    QFETCH(QString, text);
    QFETCH(bool, split);
    QFETCH(QString, table);
    QFETCH(QString, rest);
    QString foundTable;
    QString foundRest;
    QCOMPARE(SplitSelectAllFrom(text, foundTable, foundRest), split);
    if (split) {
        QCOMPARE(foundTable, table);
        QCOMPARE(foundRest, rest);
    }
}

namespace {

QStringList Scores(Database& database)
{
    std::unique_ptr<RecordSet> records;
    if (!OpenRecords(database, QStringLiteral("Task"), records, QStringLiteral("IDIndex")))
        return {QStringLiteral("unreadable")};
    return ColumnValues(*records, QStringLiteral("Score"));
}

void SetScore(Database& database, int id, int score)
{
    std::unique_ptr<RecordSet> records;
    QVERIFY(OpenRecords(database, Sql(QStringLiteral("SELECT * FROM Task WHERE ID = ?"), {id}),
                        records));
    QCOMPARE(records->Edit(), 0);
    QVERIFY(SetLongField(*records, QStringLiteral("Score"), score));
    QCOMPARE(records->Update(), 0);
}

} // namespace

// Another connection sees a write made inside the scope only once the scope has finished, and
// the connection is then out of the transaction.
void TestDatabaseAccess::readScopeCommitsItsWritesWhenItFinishes()
{
    TestServices t;
    auto database = MakeDatabase(t, {QStringLiteral("INSERT INTO Task (ID, ParentID, Score) VALUES "
                                                    "(1, 1, 10), (2, 1, 20)")});
    int error = 0;
    QString detail;
    auto other = Database::Open(database->Path(), true, error, detail);
    QVERIFY2(other, qPrintable(detail));
    {
        Database::ReadScope scope(*database);
        QVERIFY(database->InTransaction());
        QCOMPARE(Scores(*database), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
        SetScore(*database, 2, 95);
        QCOMPARE(Scores(*database), (QStringList{QStringLiteral("10"), QStringLiteral("95")}));
        QCOMPARE(Scores(*other), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
        QCOMPARE(scope.Finish(detail), 0);
        QVERIFY(!database->InTransaction());
    }
    QCOMPARE(Scores(*other), (QStringList{QStringLiteral("10"), QStringLiteral("95")}));
}

void TestDatabaseAccess::readScopeInsideATransactionLeavesItToItsOwner()
{
    TestServices t;
    auto database = MakeDatabase(t, {QStringLiteral("INSERT INTO Task (ID, ParentID, Score) VALUES "
                                                    "(1, 1, 10)")});
    database->BeginTransaction();
    {
        Database::ReadScope scope(*database);
        SetScore(*database, 1, 50);
    }
    QVERIFY(database->InTransaction()); // the scope neither committed nor ended it
    database->RollbackTransaction();
    QCOMPARE(Scores(*database), QStringList{QStringLiteral("10")});
}

QTEST_GUILESS_MAIN(TestDatabaseAccess)
#include "tst_DatabaseAccess.moc"
