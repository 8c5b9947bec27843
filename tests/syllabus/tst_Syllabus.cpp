#include "CourseFixture.h"
#include "TestServices.h"
#include "common/Dialogs.h"
#include "course/Course.h"
#include "course/DatabaseAccess.h"
#include "session/Session.h"
#include "syllabus/Syllabus.h"
#include "syllabus/SyllabusEntry.h"

#include <QDir>
#include <QTest>
#include <optional>
#include <sys/stat.h>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

Course& OpenCourse(TestServices& t, const CourseFixture& fixture)
{
    auto& course = appSession().CurrentCourse;
    course = std::make_unique<Course>();
    if (!course->Init(fixture.studentDir, QString()))
        qFatal("fixture course did not open");
    t.dialogs.TakeTranscript();
    return *course;
}

QStringList Names(const QList<CourseObject*>& list)
{
    QStringList names;
    for (const CourseObject* object : list)
        names.append(object->Name);
    return names;
}

// Every Syllabus row as "Syllabus|ID|Name" and every ToDo row as "ToDo|SyllabusID|type,ID|Number".
QStringList JournalRows(Course& course)
{
    QStringList lines;
    std::unique_ptr<RecordSet> rows;
    if (!OpenRecords(*course.DB, Sql(QStringLiteral("SELECT * FROM Syllabus ORDER BY ID")), rows))
        return {QStringLiteral("Syllabus table unreadable")};
    for (; !rows->IsEOF(); rows->MoveNext())
        lines.append(QStringLiteral("Syllabus|%1|%2")
                         .arg(GetLongField(*rows, QStringLiteral("ID")))
                         .arg(GetStrField(*rows, QStringLiteral("Name"))));
    if (!OpenRecords(*course.DB,
                     Sql(QStringLiteral("SELECT * FROM ToDo ORDER BY SyllabusID, Number")), rows))
        return {QStringLiteral("ToDo table unreadable")};
    for (; !rows->IsEOF(); rows->MoveNext())
        lines.append(QStringLiteral("ToDo|%1|%2,%3|%4")
                         .arg(GetLongField(*rows, QStringLiteral("SyllabusID")))
                         .arg(GetLongField(*rows, QStringLiteral("ObjType")))
                         .arg(GetLongField(*rows, QStringLiteral("ObjID")))
                         .arg(GetLongField(*rows, QStringLiteral("Number"))));
    return lines;
}

QString Question(const QString& text)
{
    return QStringLiteral("Question|Korilo Workshop|") + text + QLatin1Char('|') +
           QString::number(MsgBox::YesNo | MsgBox::DefaultButton2);
}

QString NameAsked(const QString& initial)
{
    return QStringLiteral("Ask|Syllabus Name|What would you like to name the imported "
                          "syllabus?|50|text|") +
           initial;
}

const QString OtherCourse = Question(QStringLiteral("This syllabus is not for course Linux Text."
                                                    "\r\nDo you want to import it anyway?"));
const QString OtherVersion = Question(
    QStringLiteral("This syllabus is for version 2.0 of this course.\r\nYou are running version "
                   "1.0.\r\nDo you want to import it anyway?"));
// "%1" stands for the imported file's path.
const QString Corrupt = QStringLiteral(
    "Message|Korilo Workshop|Error reading syllabus: %1\r\nFile may be corrupt or exported by a "
    "different version of Korilo Workshop.");

const QByteArray Header = "\"Linux Text\",\"1.0\"\r\n\"Week\"\r\n";

QString Path(const TestServices& t)
{
    return t.Dir() + QStringLiteral("/exchange.syl");
}

} // namespace

// Syllabi stored in the journal: the built-in one, order of items, vanished items, saving.
class TestSyllabus : public QObject
{
    Q_OBJECT

private slots:
    void builtInHoldsTheCourse();
    void itemsKeepTheirOrder();
    void savingTwiceReplacesTheItems();
    void vanishedItemsAreDroppedWithAMessageEach();
    void builtInCannotBeSaved();
    void listAndDelete();
    void import_data();
    void import();
    void exportWritesHeaderAndItems_data();
    void exportWritesHeaderAndItems();
    void exportedSyllabusImportsAsTheSameList();
    void exportAsksBeforeOverwriting_data();
    void exportAsksBeforeOverwriting();
    void exportToAnUnwritablePlaceFails();
    void unreadableImportIsTold();
    void manyMissingItemsAskOneQuestion();
    void namedPipeIsRefusedAtOnce();
    void proposedFileNameIsAFileName_data();
    void proposedFileNameIsAFileName();
    void courseTakesItsOwnSyllabus_data();
    void courseTakesItsOwnSyllabus();
};

void TestSyllabus::builtInHoldsTheCourse()
{
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    Syllabus syllabus;
    QVERIFY(syllabus.Load(0));
    QCOMPARE(syllabus.Name, QStringLiteral("Entire Course"));
    QCOMPARE(syllabus.List, QList<CourseObject*>{&course});
}

void TestSyllabus::itemsKeepTheirOrder()
{
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    Syllabus syllabus;
    syllabus.Name = QStringLiteral("Week one");
    syllabus.List = {course.GetObject(3, 100), course.GetObject(4, 1001), course.GetObject(2, 10)};
    QVERIFY(syllabus.Save());
    QVERIFY(syllabus.ID > 0);
    Syllabus loaded;
    QVERIFY(loaded.Load(syllabus.ID));
    QCOMPARE(loaded.Name, QStringLiteral("Week one"));
    QCOMPARE(Names(loaded.List), QStringList({QStringLiteral("Open"), QStringLiteral("First"),
                                              QStringLiteral("Edit")}));
}

void TestSyllabus::savingTwiceReplacesTheItems()
{
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    Syllabus syllabus;
    syllabus.Name = QStringLiteral("Mine");
    syllabus.List = {course.GetObject(4, 1001)};
    QVERIFY(syllabus.Save());
    const qint32 id = syllabus.ID;
    syllabus.List = {course.GetObject(4, 1002), course.GetObject(4, 1000)};
    QVERIFY(syllabus.Save());
    QCOMPARE(syllabus.ID, id);
    QCOMPARE(StoredSyllabi().size(), 1);
    Syllabus loaded;
    QVERIFY(loaded.Load(id));
    QCOMPARE(Names(loaded.List), QStringList({QStringLiteral("Second"), QStringLiteral("Third")}));
}

void TestSyllabus::vanishedItemsAreDroppedWithAMessageEach()
{
    TestServices t;
    CourseFixture fixture(t,
                          {QStringLiteral("INSERT INTO Syllabus (ID, Name) VALUES (5, 'Old')"),
                           QStringLiteral("INSERT INTO ToDo (SyllabusID, ObjType, ObjID, Number) "
                                          "VALUES (5, 4, 4242, 1), (5, 3, 999, 2)")});
    OpenCourse(t, fixture);
    Syllabus syllabus;
    QVERIFY(!syllabus.Load(5));
    QVERIFY(syllabus.List.isEmpty());
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList({QStringLiteral("Message|Korilo Workshop|Unable to load course object: "
                                         "Task id 4242"),
                          QStringLiteral("Message|Korilo Workshop|Unable to load course object: "
                                         "Skill id 999")}));
    Syllabus missing;
    QVERIFY(!missing.Load(6));
    QVERIFY(t.LogLines().last().endsWith(QStringLiteral("Unable to locate syllabus ID 6.")));
}

void TestSyllabus::builtInCannotBeSaved()
{
    TestServices t;
    CourseFixture fixture(t);
    OpenCourse(t, fixture);
    Syllabus syllabus;
    QVERIFY(syllabus.Load(0));
    QVERIFY(!syllabus.Save());
    QVERIFY(StoredSyllabi().isEmpty());
    QVERIFY(t.LogLines().last().endsWith(QStringLiteral("Can't modify the default syllabus.")));
}

void TestSyllabus::listAndDelete()
{
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    for (const char* name : {"A", "B"}) {
        Syllabus syllabus;
        syllabus.Name = QString::fromLatin1(name);
        syllabus.List = {&course};
        QVERIFY(syllabus.Save());
    }
    QList<QPair<qint32, QString>> stored = StoredSyllabi();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(1).second, QStringLiteral("B"));
    QVERIFY(DeleteStoredSyllabus(stored.at(0).first));
    stored = StoredSyllabi();
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored.at(0).second, QStringLiteral("B"));
}

void TestSyllabus::import_data()
{
    QTest::addColumn<QByteArray>("bytes"); // a null array: no file at all
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("asksName");
    QTest::addColumn<std::optional<QString>>("nameGiven");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<QStringList>("rows");

    const QList<int> none;
    const QList<int> yes{MsgBox::Yes};
    const QList<int> no{MsgBox::No};
    const std::optional<QString> mine = QStringLiteral("Mine");
    const QStringList nothing;
    const QString week = NameAsked(QStringLiteral("Week"));
    const QString stored = QStringLiteral("Syllabus|1|Mine");
    const QStringList threeItems{stored, QStringLiteral("ToDo|1|2,10|1"),
                                 QStringLiteral("ToDo|1|3,100|2"),
                                 QStringLiteral("ToDo|1|4,1001|3")};
    const QByteArray items = "2,10\r\n3,100\r\n4,1001\r\n";

    QTest::newRow("same course, all found")
        << Header + items << none << true << mine << true << QStringList{week} << threeItems;
    QTest::newRow("course name in other case")
        << "\"LINUX text\",\"1.0\"\r\n\"Week\"\r\n" + items << none << true << mine << true
        << QStringList{week} << threeItems;
    QTest::newRow("other course, yes: version not asked")
        << "\"Unix Basics\",\"9.9\"\r\n\"Week\"\r\n" + items << yes << true << mine << true
        << QStringList{OtherCourse, week} << threeItems;
    QTest::newRow("other course, no")
        << "\"Unix Basics\",\"1.0\"\r\n\"Week\"\r\n" + items << no << false << mine << false
        << QStringList{OtherCourse} << nothing;
    QTest::newRow("other version, yes")
        << "\"Linux Text\",\"2.0\"\r\n\"Week\"\r\n" + items << yes << true << mine << true
        << QStringList{OtherVersion, week} << threeItems;
    QTest::newRow("other version, no")
        << "\"Linux Text\",\"2.0\"\r\n\"Week\"\r\n" + items << no << false << mine << false
        << QStringList{OtherVersion} << nothing;

    const QByteArray someMissing = Header + "4,1001\r\n4,4242\r\n3,999\r\n";
    const QString twoOfThree =
        Question(QStringLiteral("Unable to find 2 of 3 objects in the imported syllabus.\r\nDo "
                                "you want to save it anyway?"));
    QTest::newRow("missing objects, no")
        << someMissing << no << false << mine << false << QStringList{twoOfThree} << nothing;
    QTest::newRow("missing objects, yes")
        << someMissing << yes << true << mine << true << QStringList{twoOfThree, week}
        << QStringList{stored, QStringLiteral("ToDo|1|4,1001|1")};
    QTest::newRow("course item of another ID is missing")
        << Header + "1,1\r\n1,7\r\n"
        << yes << true << mine << true
        << QStringList{Question(QStringLiteral("Unable to find 1 of 2 objects in the imported "
                                               "syllabus.\r\nDo you want to save it anyway?")),
                       week}
        << QStringList{stored, QStringLiteral("ToDo|1|1,1|1")};
    QTest::newRow("unknown type is missing")
        << Header + "5,1\r\n4,1000\r\n"
        << yes << true << mine << true
        << QStringList{Question(QStringLiteral("Unable to find 1 of 2 objects in the imported "
                                               "syllabus.\r\nDo you want to save it anyway?")),
                       week}
        << QStringList{stored, QStringLiteral("ToDo|1|4,1000|1")};
    QTest::newRow("duplicate kept once") << Header + "4,1001\r\n4,1000\r\n4,1001\r\n"
                                         << none << true << mine << true << QStringList{week}
                                         << QStringList{stored, QStringLiteral("ToDo|1|4,1001|1"),
                                                        QStringLiteral("ToDo|1|4,1000|2")};
    QTest::newRow("header only: empty syllabus")
        << Header << none << true << mine << true << QStringList{week} << QStringList{stored};
    QTest::newRow("name prompt cancelled")
        << Header + items << none << true << std::optional<QString>() << false << QStringList{week}
        << nothing;
    QTest::newRow("comma inside the quoted name")
        << QByteArray("\"Linux Text\",\"1.0\"\r\n\"Week 1, part 2\"\r\n4,1010\r\n") << none << true
        << std::optional<QString>(QStringLiteral("Week 1, part 2")) << true
        << QStringList{NameAsked(QStringLiteral("Week 1, part 2"))}
        << QStringList{QStringLiteral("Syllabus|1|Week 1, part 2"),
                       QStringLiteral("ToDo|1|4,1010|1")};
    const QString cafe = QStringLiteral("Caf\u00E9");
    for (const auto& [encoding, name] : {std::pair{"UTF-8", QByteArray("Caf\xC3\xA9")},
                                         std::pair{"Windows-1252", QByteArray("Caf\xE9")}})
        QTest::newRow(encoding) << "\"Linux Text\",\"1.0\"\r\n\"" + name + "\"\r\n"
                                << none << true << std::optional<QString>(cafe) << true
                                << QStringList{NameAsked(cafe)}
                                << QStringList{QStringLiteral("Syllabus|1|") + cafe};
    QTest::newRow("LF lines") << QByteArray(
                                     "\"Linux Text\",\"1.0\"\n\"Week\"\n2,10\n3,100\n4,1001\n")
                              << none << true << mine << true << QStringList{week} << threeItems;

    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xFF\xFE\r\n\x00", 8) << none << false
                            << mine << false << QStringList{Corrupt} << nothing;
    QTest::newRow("one line") << QByteArray("\"Linux Text\",\"1.0\"\r\n") << none << false << mine
                              << false << QStringList{Corrupt} << nothing;
    QTest::newRow("item not two numbers")
        << Header + "4,1001\r\n4,1000,3\r\n"
        << none << false << mine << false << QStringList{Corrupt} << nothing;
    // A damaged file is refused before any question, whatever its header says.
    QTest::newRow("damaged file of another course")
        << QByteArray("\"Unix Basics\",\"1.0\"\r\n\"Week\"\r\n4,x\r\n") << none << false << mine
        << false << QStringList{Corrupt} << nothing;
    QTest::newRow("over one MiB") << Header + QByteArray(1024 * 1024, ' ') + "4,1001\r\n"
                                  << none << false << mine << false << QStringList{Corrupt}
                                  << nothing;
    QTest::newRow("missing file") << QByteArray() << QList<int>{MsgBox::Ok} << false << mine
                                  << false
                                  << QStringList{QStringLiteral(
                                         "Question|Korilo Workshop|Import file not found:\r\n%1|1")}
                                  << nothing;
}

void TestSyllabus::import()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, answers);
    QFETCH(bool, asksName);
    QFETCH(std::optional<QString>, nameGiven);
    QFETCH(QStringList, transcript);
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    const QString path = Path(t);
    if (!bytes.isNull())
        CourseFixture::WriteFile(path, bytes);
    for (const int answer : answers)
        t.dialogs.Answer(answer);
    if (asksName)
        t.dialogs.AnswerAsk(nameGiven);

    Syllabus syllabus;
    QTEST(syllabus.Import(path), "imported");
    for (QString& line : transcript)
        line.replace(QStringLiteral("%1"), path);
    QCOMPARE(t.dialogs.TakeTranscript(), transcript);
    QTEST(JournalRows(course), "rows");
}

void TestSyllabus::exportWritesHeaderAndItems_data()
{
    QTest::addColumn<qint32>("builtIn"); // -1: the syllabus below instead
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Entire Course") << 0
                                   << QByteArray("\"Linux Text\",\"1.0\"\r\n\"Entire "
                                                 "Course\"\r\n1,1\r\n");
    QTest::newRow("quotes in the name")
        << -1
        << QByteArray(
               "\"Linux Text\",\"1.0\"\r\n\"Say \"\"hi\"\", Jos\xE9\"\r\n4,1002\r\n2,11\r\n");
}

void TestSyllabus::exportWritesHeaderAndItems()
{
    QFETCH(qint32, builtIn);
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    Syllabus syllabus;
    if (builtIn >= 0) {
        QVERIFY(syllabus.Load(builtIn));
    } else {
        syllabus.Name = QStringLiteral("Say \"hi\", Jos\u00E9");
        syllabus.List = {course.GetObject(4, 1002), course.GetObject(2, 11)};
    }
    QVERIFY(syllabus.Export(Path(t)));
    QTEST(CourseFixture::ReadFile(Path(t)), "bytes");
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
}

void TestSyllabus::exportedSyllabusImportsAsTheSameList()
{
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    Syllabus original;
    original.Name = QStringLiteral("Mixed, \u00E9t\u00E9");
    original.List = {course.GetObject(2, 11), course.GetObject(4, 1002), course.GetObject(3, 101),
                     &course};
    QVERIFY(original.Save());
    QVERIFY(original.Export(Path(t)));

    t.dialogs.AnswerAsk(QStringLiteral("Copy"));
    Syllabus copy;
    QVERIFY(copy.Import(Path(t)));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList{NameAsked(original.Name)});
    QVERIFY(copy.ID != original.ID);
    Syllabus loaded;
    QVERIFY(loaded.Load(copy.ID));
    QCOMPARE(loaded.Name, QStringLiteral("Copy"));
    QCOMPARE(loaded.List, original.List);
}

void TestSyllabus::exportAsksBeforeOverwriting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("yes replaces") << int(MsgBox::Yes) << true
                                  << QByteArray(
                                         "\"Linux Text\",\"1.0\"\r\n\"Entire Course\"\r\n1,1\r\n");
    QTest::newRow("no keeps the old file") << int(MsgBox::No) << false << QByteArray("old\r\n");
}

void TestSyllabus::exportAsksBeforeOverwriting()
{
    QFETCH(int, answer);
    TestServices t;
    CourseFixture fixture(t);
    OpenCourse(t, fixture);
    const QString path = Path(t);
    CourseFixture::WriteFile(path, "old\r\n");
    Syllabus syllabus;
    QVERIFY(syllabus.Load(0));
    t.dialogs.Answer(answer);
    QTEST(syllabus.Export(path), "exported");
    QTEST(CourseFixture::ReadFile(path), "bytes");
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{Question(QStringLiteral("Export file already exists:\r\n") + path +
                                  QStringLiteral("\r\nDo you want to overwrite it?"))});
}

void TestSyllabus::exportToAnUnwritablePlaceFails()
{
    TestServices t;
    CourseFixture fixture(t);
    OpenCourse(t, fixture);
    const QString path = t.Dir() + QStringLiteral("/no such dir/exchange.syl");
    Syllabus syllabus;
    QVERIFY(syllabus.Load(0));
    QVERIFY(!syllabus.Export(path));
    QVERIFY(!QFile::exists(path));
    QVERIFY(t.LogLines().last().contains(path));
    // The student is told what failed and where, not only the log.
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 1);
    QVERIFY2(transcript.first().startsWith(
                 QStringLiteral("Message|Korilo Workshop|Unable to export the syllabus to:\r\n") +
                 path + QStringLiteral("\r\n")),
             qPrintable(transcript.first()));
}

void TestSyllabus::unreadableImportIsTold()
{
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    // A name that exists but cannot be opened as a file, whoever runs the test.
    const QString path = t.Dir() + QStringLiteral("/folder.syl");
    QVERIFY(QDir().mkpath(path));
    Syllabus syllabus;
    QVERIFY(!syllabus.Import(path));
    const QStringList transcript = t.dialogs.TakeTranscript();
    QCOMPARE(transcript.size(), 1);
    QVERIFY2(transcript.first().startsWith(QStringLiteral("Message|Korilo Workshop|")) &&
                 transcript.first().contains(path),
             qPrintable(transcript.first()));
    QCOMPARE(JournalRows(course), QStringList{});
}

// A syllabus of another version may name hundreds of items this course lacks: one question counts
// them, and none of them is an error of the program's own.
void TestSyllabus::manyMissingItemsAskOneQuestion()
{
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    QByteArray bytes = Header + "4,1001\r\n";
    for (int id = 5000; id < 5100; ++id)
        bytes += "4," + QByteArray::number(id) + "\r\n";
    CourseFixture::WriteFile(Path(t), bytes);
    t.dialogs.Answer(MsgBox::Yes);
    t.dialogs.AnswerAsk(QStringLiteral("Mine"));

    Syllabus syllabus;
    QVERIFY(syllabus.Import(Path(t)));
    QCOMPARE(t.dialogs.TakeTranscript(),
             (QStringList{Question(QStringLiteral("Unable to find 100 of 101 objects in the "
                                                  "imported syllabus.\r\nDo you want to save it "
                                                  "anyway?")),
                          NameAsked(QStringLiteral("Week"))}));
    QCOMPARE(t.LogText(), QString());
    QCOMPARE(JournalRows(course),
             (QStringList{QStringLiteral("Syllabus|1|Mine"), QStringLiteral("ToDo|1|4,1001|1")}));
}

// Opening a pipe for reading would wait for a writer; the import refuses it instead.
void TestSyllabus::namedPipeIsRefusedAtOnce()
{
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    const QString path = Path(t);
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    Syllabus syllabus;
    QVERIFY(!syllabus.Import(path));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Message|Korilo Workshop|Unable to read the syllabus "
                                        "file:\r\n") +
                         path +
                         QStringLiteral("\r\nIt is not a file but a folder, a pipe or a device.")});
    QCOMPARE(JournalRows(course), QStringList{});
}

void TestSyllabus::proposedFileNameIsAFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");

    QTest::newRow("plain") << QStringLiteral("Week 1") << QStringLiteral("Week 1.syl");
    QTest::newRow("slash") << QStringLiteral("Mon/Tue") << QStringLiteral("Mon-Tue.syl");
    QTest::newRow("backslash") << QStringLiteral("Mon\\Tue") << QStringLiteral("Mon-Tue.syl");
    QTest::newRow("dots") << QStringLiteral("..") << QStringLiteral("Syllabus.syl");
    QTest::newRow("hidden") << QStringLiteral(".week") << QStringLiteral("week.syl");
    QTest::newRow("empty") << QString() << QStringLiteral("Syllabus.syl");
    QTest::newRow("other scripts") << QStringLiteral("\u0395\u03B2\u03B4 \U0001F4DA")
                                   << QStringLiteral("\u0395\u03B2\u03B4 \U0001F4DA.syl");
}

void TestSyllabus::proposedFileNameIsAFileName()
{
    QFETCH(QString, name);
    QTEST(SyllabusEntry::ProposedFileName(name), "file");
}

void TestSyllabus::courseTakesItsOwnSyllabus_data()
{
    QTest::addColumn<QString>("courseName");
    QTest::addColumn<QString>("syllabusName");

    QTest::newRow("quotes and a comma")
        << QStringLiteral("Bob's \"Best\", Course") << QStringLiteral("Say \"hi\", all");
    QTest::newRow("Greek") << QStringLiteral("\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
                                             "\u039A\u03B5\u03AF\u03BC\u03B5\u03BD\u03B1")
                           << QStringLiteral("\u0395\u03B2\u03B4\u03BF\u03BC\u03AC\u03B4\u03B1 1");
    QTest::newRow("emoji") << QStringLiteral("Files \U0001F4C1") << QStringLiteral("\U0001F389");
}

// A syllabus exported from a course imports into the same course without a question, its name
// proposed as it was.
void TestSyllabus::courseTakesItsOwnSyllabus()
{
    QFETCH(QString, courseName);
    QFETCH(QString, syllabusName);
    TestServices t;
    CourseFixture fixture(t);
    Course& course = OpenCourse(t, fixture);
    course.Name = courseName;
    Syllabus original;
    original.Name = syllabusName;
    original.List = {course.GetObject(4, 1002), course.GetObject(2, 11)};
    QVERIFY(original.Export(Path(t)));

    t.dialogs.AnswerAsk(syllabusName);
    Syllabus copy;
    QVERIFY(copy.Import(Path(t)));
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList{NameAsked(syllabusName)});
    QCOMPARE(copy.Name, syllabusName);
    QCOMPARE(copy.List, original.List);
}

QTEST_GUILESS_MAIN(TestSyllabus)
#include "tst_Syllabus.moc"
