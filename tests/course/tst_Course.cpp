#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/CourseInfo.h"
#include "course/Datafile.h"
#include "course/Platform.h"
#include "course/Registry.h"
#include "course/Task.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QStringList Names(ObjectCollection<CourseObject>& objects)
{
    QStringList names;
    for (CourseObject* object : objects)
        names.append(object->Name);
    return names;
}

QStringList LogTexts(const TestServices& t)
{
    QStringList texts;
    for (const QString& line : t.LogLines())
        texts.append(line.section(QStringLiteral("] "), 1));
    return texts;
}

} // namespace

// The course tree over a journal and the opening sequence: lazy children in Num order, the
// caches, the ancestor chain, workbooks and task platforms, progress texts and failures.
class TestCourse : public QObject
{
    Q_OBJECT

private slots:
    void openingShowsEveryStepAndRegistersTheCourse();
    void openingFailsWithTheCourseName_data();
    void openingFailsWithTheCourseName();
    void rejectedDatafileIsSkipped();
    void hostileKeyStringsRefuseTheCourse_data();
    void hostileKeyStringsRefuseTheCourse();
    void childrenComeInNumOrder();
    void getObjectLoadsTheChainAndChildrenCompleteLater();
    void emptyGoalIsMarkedLoaded();
    void childOfAMarkedParentStartsMarked();
    void taskDirectoryNames_data();
    void taskDirectoryNames();
    void objToStr();
    void workbooksOfCourseGoalAndSkill();
    void taskPlatformsAndUnknownIds();
    void doneRecordsTheCompletionNotice_data();
    void doneRecordsTheCompletionNotice();
    void sameObjectAndLineage();
    void unsafeTaskFileIsRefused();
    void readCourseInfo();
    void readCourseInfoOnABrokenFileLeavesNoCopy();
    void coursePathLocateRequiresTheSameCourse();
};

void TestCourse::openingShowsEveryStepAndRegistersTheCourse()
{
    TestServices t;
    CourseFixture fixture(t);
    Course course;
    QVERIFY(course.Init(fixture.studentDir, QString()));
    const QString paint = QStringLiteral("Paint|Loading Course|%1|%2");
    QCOMPARE(t.dialogs.TakeProgressLog(),
             QStringList({QStringLiteral("Load"), paint.arg(QString()).arg(0),
                          paint.arg(QStringLiteral("Opening Course...")).arg(10),
                          paint.arg(QStringLiteral("Loading Course...")).arg(20),
                          paint.arg(QStringLiteral("Loading Goals...")).arg(30),
                          paint.arg(QStringLiteral("Loading Skills...")).arg(40),
                          paint.arg(QStringLiteral("Loading Tasks...")).arg(50),
                          paint.arg(QStringLiteral("Loading Platforms...")).arg(60),
                          paint.arg(QStringLiteral("Loading Datafiles...")).arg(70),
                          paint.arg(QStringLiteral("Loading Student...")).arg(80),
                          paint.arg(QStringLiteral("Loading Cleanup Info...")).arg(90),
                          paint.arg(QStringLiteral("Successfully Loaded Course")).arg(100),
                          paint.arg(QStringLiteral("Successfully Loaded Course")).arg(100),
                          QStringLiteral("Unload")}));
    QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    QCOMPARE(t.clock.TotalSlept(), 220);
    QCOMPARE(course.FileName, fixture.journal);
    QCOMPARE(course.Path, fixture.studentDir);
    QCOMPARE(course.CourseID, QStringLiteral("LINUX"));
    QCOMPARE(course.Name, QStringLiteral("Linux Text"));
    QCOMPARE(course.Version, QStringLiteral("1.0"));
    QCOMPARE(course.ContextID, 7);
    QCOMPARE(course.Num, qint16(1));
    QCOMPARE(course.Platforms.Count(), 1);
    QCOMPARE(course.Platforms.Item(QStringLiteral("1"))->ProgramDir(), QStringLiteral("/usr/bin"));
    QCOMPARE(course.Datafiles.Count(), 1);
    QCOMPARE(course.CleanupFiles, QStringList({QStringLiteral("*.bak"), QStringLiteral("*~")}));
    QCOMPARE(t.globals.CourseName, QStringLiteral("Linux Text"));
    QCOMPARE(t.globals.LabsPath, fixture.courseDir + QStringLiteral("/LabFiles"));
    const QString registry = t.RegistryText();
    QVERIFY(
        registry.contains(QStringLiteral("[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\LINUX]")));
    QVERIFY(registry.contains(QStringLiteral("\"AnswerPath\"=\"") + fixture.courseDir +
                              QStringLiteral("/Answers\"")));
    QVERIFY(t.LogText().isEmpty());
}

void TestCourse::openingFailsWithTheCourseName_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("failedAt");
    QTest::addColumn<QString>("name");
    QTest::newRow("missing journal") << "journal"
                                     << "Opening Course..."
                                     << "";
    QTest::newRow("platform row rejected") << "platform"
                                           << "Loading Platforms..."
                                           << "Linux Text";
    QTest::newRow("student refused") << "student"
                                     << "Loading Student..."
                                     << "Linux Text";
    QTest::newRow("no task table") << "task"
                                   << "Loading Tasks..."
                                   << "Linux Text";
}

void TestCourse::openingFailsWithTheCourseName()
{
    TestServices t;
    QFETCH(QString, breakage);
    QFETCH(QString, failedAt);
    QFETCH(QString, name);
    CourseFixture fixture(t);
    if (breakage == QLatin1String("journal"))
        QFile::remove(fixture.journal);
    if (breakage == QLatin1String("platform"))
        fixture.ChangeJournal({QStringLiteral("ALTER TABLE Platform DROP COLUMN ClassMain")});
    if (breakage == QLatin1String("task"))
        fixture.ChangeJournal({QStringLiteral("DROP TABLE Task")});
    if (breakage == QLatin1String("student"))
        t.globals.LoadStudentSettings = [](const QString&) { return false; };
    Course course;
    QVERIFY(!course.Init(fixture.studentDir, QString()));
    const QStringList log = t.dialogs.TakeProgressLog();
    QVERIFY(log.size() >= 4);
    QCOMPARE(log.at(log.size() - 3).section(QLatin1Char('|'), 2, 2), failedAt);
    QCOMPARE(log.at(log.size() - 2).section(QLatin1Char('|'), 2, 2),
             QStringLiteral("Failed to open course ") + name);
    QCOMPARE(log.last(), QStringLiteral("Unload"));
    QCOMPARE(t.clock.TotalSlept(), 1000);
    if (breakage != QLatin1String("student"))
        QVERIFY(t.LogLines().last().contains(QStringLiteral("DEBUG ERROR - Error ")));
}

void TestCourse::hostileKeyStringsRefuseTheCourse_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("problem"); // empty: the course opens
    QString huge;
    for (int n = 0; n < 20000; ++n)
        huge += QStringLiteral("{a 1000}");
    QTest::newRow("160,000 characters")
        << "SaveKeys" << huge << "it has 160000 characters; at most 100 are allowed";
    QTest::newRow("eleven thousand strokes in 98 characters")
        << "SaveKeys" << QStringList(11, QStringLiteral("{a 1000}")).join(u',')
        << "it would send 11000 key strokes; at most 10000 are allowed";
    QTest::newRow("malformed quit keys")
        << "QuitKeys"
        << "%{F4"
        << "Malformed key string \"%{F4\" at position 2: unbalanced braces";
    QTest::newRow("ten thousand strokes pass")
        << "CloseKeys" << QStringList(10, QStringLiteral("{a 1000}")).join(u',') << "";
    QTest::newRow("a value item passes") << "SaveKeys"
                                         << "^s,{V1},~"
                                         << "";
}

// A key string that cannot be sent, or would type for minutes, keeps the course from opening,
// with one message that names the platform.
void TestCourse::hostileKeyStringsRefuseTheCourse()
{
    QFETCH(QString, column);
    QFETCH(QString, keys);
    QFETCH(QString, problem);
    TestServices t;
    CourseFixture fixture(t);
    fixture.ChangeJournal({QStringLiteral("UPDATE Platform SET %1 = '%2'").arg(column, keys)});
    Course course;
    QCOMPARE(course.Init(fixture.studentDir, QString()), problem.isEmpty());
    const QStringList expected =
        problem.isEmpty()
            ? QStringList()
            : QStringList{QStringLiteral("Message|Korilo Workshop|Unable to open the course in ") +
                          fixture.journal +
                          QStringLiteral(":\r\nThe platform Editor has a key string the program "
                                         "refuses, ") +
                          column + QStringLiteral(": ") + problem +
                          QStringLiteral(".\r\nPlease ask the course author to correct the "
                                         "course.")};
    QCOMPARE(t.dialogs.TakeTranscript(), expected);
}

void TestCourse::rejectedDatafileIsSkipped()
{
    TestServices t;
    CourseFixture fixture(t, {QStringLiteral("INSERT INTO Datafile (ID, PlatformID, File, Name, "
                                             "Special) VALUES (6, 1, '../escape.txt', 'Bad', ''), "
                                             "(7, 1, 'ok.txt', 'Odd', 'Zip,Fast')")});
    auto course = fixture.Open(t);
    QVERIFY(course);
    QVERIFY(!course->Datafiles.Contains(QStringLiteral("6")));
    QVERIFY(course->Datafiles.Contains(QStringLiteral("7")));
    QCOMPARE(LogTexts(t), QStringList({QStringLiteral("DEBUG MESSAGE - Datafile id 6 names a file "
                                                      "outside the task directory: ../escape.txt"),
                                       QStringLiteral("DEBUG MESSAGE - Unknown special "
                                                      "instruction: Zip"),
                                       QStringLiteral("DEBUG MESSAGE - Unknown special "
                                                      "instruction: Fast")}));
}

void TestCourse::childrenComeInNumOrder()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    QCOMPARE(Names(course->Children()),
             QStringList({QStringLiteral("Edit"), QStringLiteral("Empty")}));
    CourseObject* skill = course->GetObject(3, 100);
    QVERIFY(skill);
    QCOMPARE(
        Names(skill->Children()),
        QStringList({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    QVERIFY(skill->pbChildrenLoaded);
    QCOMPARE(course->GetChild(skill, QStringLiteral("2"), true)->Name, QStringLiteral("Second"));
    QCOMPARE(course->GetChild(skill, QStringLiteral("1000"), false)->Name, QStringLiteral("Third"));
    QCOMPARE(course->GetChild(skill, QStringLiteral("9"), true), nullptr);
}

void TestCourse::getObjectLoadsTheChainAndChildrenCompleteLater()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    CourseObject* task = course->GetObject(4, 1002);
    QVERIFY(task);
    QCOMPARE(task->Name, QStringLiteral("Second"));
    CourseObject* skill = task->Parent;
    CourseObject* goal = skill->Parent;
    QCOMPARE(goal->Parent, course.get());
    QCOMPARE(course->Skill(QStringLiteral("100")), skill);
    QCOMPARE(course->Goal(QStringLiteral("10")), goal);
    QCOMPARE(course->Task(QStringLiteral("1002")), task);
    QCOMPARE(skill->pcChildren.Count(), 1);
    QVERIFY(!skill->pbChildrenLoaded);
    QCOMPARE(course->GetObject(4, 1002), task);
    QCOMPARE(
        Names(skill->Children()),
        QStringList({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")}));
    QCOMPARE(skill->Children().Item(QStringLiteral("1002")), task);
    QCOMPARE(course->GetObject(4, 4242), nullptr);
    QCOMPARE(LogTexts(t), QStringList{QStringLiteral("DEBUG MESSAGE - Unable to locate object.")});
}

void TestCourse::emptyGoalIsMarkedLoaded()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    CourseObject* goal = course->GetObject(2, 11);
    QVERIFY(goal);
    QVERIFY(!goal->pbChildrenLoaded);
    QCOMPARE(goal->Children().Count(), 0);
    QVERIFY(goal->pbChildrenLoaded);
    CourseObject* task = course->GetObject(4, 1010);
    // A task has no children by nature: asking it is no fault.
    QCOMPARE(task->Children().Count(), 0);
    QVERIFY(LogTexts(t).isEmpty());
    // The course's own walk still reports a parent that cannot have children.
    QCOMPARE(course->GetChildren(task).Count(), 0);
    QCOMPARE(LogTexts(t),
             QStringList{QStringLiteral("DEBUG MESSAGE - Object type has no children: 4")});
}

void TestCourse::childOfAMarkedParentStartsMarked()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    CourseObject* goal = course->GetObject(2, 10);
    goal->ToDo = 1;
    for (CourseObject* skill : goal->Children())
        QCOMPARE(skill->ToDo, qint16(1));
    CourseObject* other = course->GetObject(2, 11);
    QCOMPARE(other->ToDo, qint16(0));
}

void TestCourse::taskDirectoryNames_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<QString>("dir");
    QTest::newRow("7") << 7 << "Task007";
    QTest::newRow("12") << 12 << "Task012";
    QTest::newRow("1234") << 1234 << "Task1234";
}

void TestCourse::taskDirectoryNames()
{
    TestServices t;
    QFETCH(int, num);
    CourseFixture fixture(t, {QStringLiteral("INSERT INTO Task (ID, ParentID, Number, Name) VALUES "
                                             "(1020, 101, %1, 'Numbered')")
                                  .arg(num)});
    auto course = fixture.Open(t);
    QVERIFY(course);
    QVERIFY(course->GetObject(4, 1020));
    QTEST(course->TaskDir(1020), "dir");
    QCOMPARE(course->TaskPath(1020), t.globals.LabsPath + QLatin1Char('/') + course->TaskDir(1020));
    QCOMPARE(course->AnswerPath(1020),
             fixture.courseDir + QStringLiteral("/Answers/") + course->TaskDir(1020));
}

void TestCourse::objToStr()
{
    TestServices t;
    Course course;
    QCOMPARE(course.ObjToStr(3, 5), QStringLiteral("Skill id 5"));
    QCOMPARE(course.ObjToStr(4, 12), QStringLiteral("Task id 12"));
}

void TestCourse::workbooksOfCourseGoalAndSkill()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    QCOMPARE(course->Workbooks()->Count(), 1);
    QCOMPARE(course->Workbooks()->Item(QStringLiteral("1"))->File(),
             fixture.courseDir + QStringLiteral("/LabFiles/guide.htm"));
    QCOMPARE(course->GetObject(2, 10)->Workbooks(), nullptr);
    ObjectCollection<Workbook>* keys = course->GetObject(3, 100)->Workbooks();
    QVERIFY(keys);
    QCOMPARE(keys->At(1)->Name, QStringLiteral("Keys"));
    QCOMPARE(course->AllWorkbooks.Count(), 2);
    QCOMPARE(course->GetObject(4, 1001)->Workbooks(), nullptr);
}

void TestCourse::taskPlatformsAndUnknownIds()
{
    TestServices t;
    CourseFixture fixture(t,
                          {QStringLiteral("INSERT INTO TaskPlatform (TaskID, PlatformID, ForLab, "
                                          "ForAnswer) VALUES (1002, 99, -1, 0)"),
                           QStringLiteral("INSERT INTO TaskDatafile (TaskID, DatafileID, ForLab, "
                                          "ForAnswer) VALUES (1002, 77, -1, 0)")});
    auto course = fixture.Open(t);
    QVERIFY(course);
    auto* first = static_cast<Task*>(course->GetObject(4, 1001));
    QCOMPARE(first->Platforms.Count(), 1);
    QCOMPARE(first->AnswerPlatforms.Count(), 1);
    QCOMPARE(first->Datafiles.Count(), 1);
    QCOMPARE(first->AnswerDatafiles.Count(), 0);
    QCOMPARE(first->NumQuestions, qint16(1));
    QCOMPARE(first->File(), fixture.courseDir + QStringLiteral("/LabFiles/Task001/Lab.htm"));
    auto* second = static_cast<Task*>(course->GetObject(4, 1002));
    QVERIFY(second->Platforms.IsEmpty());
    QCOMPARE(second->File(), QString());
    QCOMPARE(LogTexts(t), QStringList({QStringLiteral("DEBUG MESSAGE - Unknown platform ID 99"),
                                       QStringLiteral("DEBUG MESSAGE - Unknown datafile ID 77")}));
}

void TestCourse::doneRecordsTheCompletionNotice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("request");
    QTest::addColumn<QString>("name");
    QTest::newRow("task") << 4 << 1001 << 2003 << "First";
    QTest::newRow("skill") << 3 << 100 << 2004 << "Open";
    QTest::newRow("goal") << 2 << 10 << 2005 << "Edit";
    QTest::newRow("course") << 1 << 1 << 2006 << "Linux Text";
}

void TestCourse::doneRecordsTheCompletionNotice()
{
    TestServices t;
    QFETCH(int, type);
    QFETCH(int, id);
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    CourseObject* object = course->GetObject(type, id);
    object->SetDone(false);
    QCOMPARE(t.globals.PendingNotice.Request, 0);
    object->SetDone(true);
    QVERIFY(object->Done());
    QTEST(t.globals.PendingNotice.Request, "request");
    QTEST(t.globals.PendingNotice.Name, "name");
    if (type == 4)
        QCOMPARE(object->TasksDone, qint16(1));
}

void TestCourse::sameObjectAndLineage()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    CourseObject* skill = course->GetObject(3, 100);
    QVERIFY(SameObject(skill, course->GetObject(3, 100)));
    QVERIFY(!SameObject(skill, course->GetObject(3, 101)));
    QVERIFY(!SameObject(skill, nullptr));
    QVERIFY(SameObject(nullptr, nullptr));
    CourseObject* lineage[5] = {};
    int type = 0;
    QVERIFY(GetLineage(skill, lineage, type));
    QCOMPARE(type, 3);
    QCOMPARE(lineage[1], course.get());
    QCOMPARE(lineage[2]->ID, 10);
    QCOMPARE(lineage[3], skill);
    QCOMPARE(lineage[4]->Name, QStringLiteral("First"));
    QVERIFY(!GetLineage(nullptr, lineage, type));
}

void TestCourse::unsafeTaskFileIsRefused()
{
    TestServices t;
    CourseFixture fixture(
        t, {QStringLiteral("UPDATE Task SET TaskFile = '../../etc/passwd' WHERE ID = 1002")});
    auto course = fixture.Open(t);
    QVERIFY(course);
    auto* task = static_cast<Task*>(course->GetObject(4, 1002));
    QCOMPARE(task->File(), QString());
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Message|Korilo Workshop|The course refers to a file "
                                        "outside its own directory: ../../etc/passwd\r\nPlease "
                                        "ask the course author to correct the course.")});
}

void TestCourse::readCourseInfo()
{
    TestServices t;
    CourseFixture fixture(t);
    QString id;
    QString name;
    QVERIFY(ReadCourseInfo(fixture.courseDir, id, name));
    QCOMPARE(id, QStringLiteral("LINUX"));
    QCOMPARE(name, QStringLiteral("Linux Text"));
    fixture.ChangeJournal({QStringLiteral("DROP TABLE Course")});
    QVERIFY(!ReadCourseInfo(fixture.studentDir + QStringLiteral("/.."), id, name));
    QVERIFY(!ReadCourseInfo(t.Dir(), id, name)); // no Course.mdb at all
    QCOMPARE(id, QString());
}

void TestCourse::readCourseInfoOnABrokenFileLeavesNoCopy()
{
    TestServices t;
    const QString dir = t.Dir() + QStringLiteral("/broken");
    QDir().mkpath(dir);
    QFile file(dir + QStringLiteral("/Course.mdb"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a database at all, just words in a file");
    file.close();
    const QStringList before =
        QDir(QDir::tempPath()).entryList({QStringLiteral("korilo-course-*")});
    QString id;
    QString name;
    QVERIFY(!ReadCourseInfo(dir, id, name));
    QCOMPARE(t.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Message|Korilo Workshop|Error opening course database: "
                                        "\r\n") +
                         file.fileName()});
    QCOMPARE(QDir(QDir::tempPath()).entryList({QStringLiteral("korilo-course-*")}), before);
    QCOMPARE(t.LogLines().size(), 2); // the layer reports each failed open
}

void TestCourse::coursePathLocateRequiresTheSameCourse()
{
    TestServices t;
    CourseFixture fixture(t);
    t.WriteRegistry("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Merrow\\Korilo\\OTHER]\n"
                    "\"CoursePath\"=\"/gone\"\n");
    const QString notACourse = t.Dir() + QStringLiteral("/empty");
    QDir().mkpath(notACourse);
    t.dialogs.AnswerLocate(notACourse);
    t.dialogs.AnswerLocate(fixture.courseDir);
    t.dialogs.Answer(7);
    Registry registry;
    registry.LetCourseID(QStringLiteral("OTHER"));
    QCOMPARE(registry.CoursePath(), QString());
    QCOMPARE(
        t.dialogs.TakeTranscript(),
        QStringList({QStringLiteral("Locate|/gone|Course.mdb|OTHER course database|1098"),
                     QStringLiteral("Message|Korilo Workshop|Error opening course database: "
                                    "\r\n") +
                         notACourse + QStringLiteral("/Course.mdb"),
                     QStringLiteral("Message|Korilo Workshop|Not a recognizable course "
                                    "database: ") +
                         notACourse,
                     QStringLiteral("Locate|") + notACourse +
                         QStringLiteral("|Course.mdb|OTHER course database|1098"),
                     QStringLiteral("Question|Korilo Workshop|This is a course database for "
                                    "LINUX, not OTHER: ") +
                         fixture.courseDir + QStringLiteral(".\r\nDo you want to try again.|4")}));
    QVERIFY(t.RegistryText().contains(QStringLiteral("\"CoursePath\"=\"/gone\"")));
}

QTEST_GUILESS_MAIN(TestCourse)
#include "tst_Course.moc"
