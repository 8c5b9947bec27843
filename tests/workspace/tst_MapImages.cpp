#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/Datafile.h"
#include "course/Labfile.h"
#include "course/Task.h"
#include "session/Session.h"
#include "students/Student.h"
#include "workspace/MapImages.h"

#include <QTest>

namespace {

// An object of a type the map has no pictures for.
class StrangeItem : public TreeItem
{
public:
    int ObjType() const override { return 7; }
};

struct Opened
{
    TestServices services;
    CourseFixture fixture{services,
                          {QStringLiteral("UPDATE Task SET Name = 'Printing' WHERE "
                                          "ID = 1000")}};
    Course* course = fixture.OpenForStudent(services);

    Opened()
    {
        services.globals.DebugModeOn = true;
        appSession().CurrentStudent = std::make_unique<Student>(appSession());
    }
    Labfile* MakeLabfile()
    {
        Labfile* labfile = nullptr;
        course->AddLabfile(*course->Datafiles.Item(QStringLiteral("5")),
                           *static_cast<Task*>(course->GetObject(ObjectType::Task, 1001)), labfile);
        return labfile;
    }
    // The object named by type and ID; types 5 and 6 are the fixture's labfile and workbook 2.
    TreeItem* Object(int type, qint32 id)
    {
        if (type == ObjectType::Labfile)
            return MakeLabfile();
        if (type == ObjectType::Workbook) {
            course->GetObject(ObjectType::Skill, 100);
            return course->AllWorkbooks.Item(KeyOf(id));
        }
        return course->GetObject(type, id);
    }
};

} // namespace

// How the map keys, tags, names and pictures course objects.
class TestMapImages : public QObject
{
    Q_OBJECT

private slots:
    void keysTagsAndTexts_data();
    void keysTagsAndTexts();
    void tagsDecode_data();
    void tagsDecode();
    void pictures_data();
    void pictures();
    void labfileHasNoViewPicture();
    void unknownTypeGetsFirstPicture();
    void picturesInWords_data();
    void picturesInWords();
};

void TestMapImages::keysTagsAndTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("tag");
    QTest::addColumn<QString>("text");
    QTest::newRow("course") << 1 << 1 << "1c" << qint64(1048577) << "Linux Text";
    QTest::newRow("goal by name alone") << 2 << 10 << "10g" << qint64(2097162) << "Edit";
    QTest::newRow("skill") << 3 << 100 << "100s" << qint64(3145828) << "Open";
    QTest::newRow("task number and name")
        << 4 << 1000 << "1000t" << qint64(4195304) << "Task 3 - Printing";
    // Datafile 5 of task 1001: 5 * 1024 + 1001.
    QTest::newRow("labfile by its file")
        << 5 << 0 << "6121l" << qint64(5 * 1048576 + 6121) << "notes.txt";
    QTest::newRow("workbook") << 6 << 2 << "2w" << qint64(6291458) << "Keys";
}

void TestMapImages::keysTagsAndTexts()
{
    QFETCH(int, type);
    QFETCH(int, id);
    Opened opened;
    TreeItem* object = opened.Object(type, id);
    QVERIFY(object);
    QTEST(NodeKey(*object), "key");
    QTEST(NodeTag(*object), "tag");
    QTEST(NodeText(*object), "text");
    const NodeCode code = DecodeNodeTag(NodeTag(*object));
    QCOMPARE(code.objType, type);
    QCOMPARE(code.id, MapObjectID(*object));
}

void TestMapImages::tagsDecode_data()
{
    QTest::addColumn<qint64>("tag");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::newRow("task 17") << qint64(4 * 1048576 + 17) << 4 << 17;
    QTest::newRow("largest ID") << qint64(3 * 1048576 + 1048575) << 3 << 1048575;
    QTest::newRow("largest labfile") << qint64(5 * 1048576 + 1023 * 1024 + 1023) << 5 << 1048575;
}

void TestMapImages::tagsDecode()
{
    QFETCH(qint64, tag);
    const NodeCode code = DecodeNodeTag(tag);
    QTEST(code.objType, "type");
    QTEST(int(code.id), "id");
}

void TestMapImages::pictures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("done");
    QTest::addColumn<bool>("skipped");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("toDo");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("passing");
    QTest::addColumn<int>("image");
    // type, id, done, skipped, score, toDo, mode, passing score, picture
    QTest::newRow("course not done") << 1 << 1 << false << false << 0 << 0 << 0 << 80 << 1;
    QTest::newRow("course passed") << 1 << 1 << true << false << 90 << 0 << 0 << 80 << 2;
    QTest::newRow("course below") << 1 << 1 << true << false << 10 << 0 << 0 << 80 << 3;
    QTest::newRow("goal passed") << 2 << 10 << true << false << 80 << 0 << 0 << 80 << 5;
    QTest::newRow("skill below") << 3 << 100 << true << false << 0 << 0 << 0 << 80 << 9;
    QTest::newRow("task not done") << 4 << 1001 << false << false << 100 << 0 << 0 << 80 << 10;
    QTest::newRow("task 80 of 80") << 4 << 1001 << true << false << 80 << 0 << 0 << 80 << 11;
    QTest::newRow("task 79 of 80") << 4 << 1001 << true << false << 79 << 0 << 0 << 80 << 12;
    QTest::newRow("skipped done task, low") << 4 << 1001 << true << true << 0 << 0 << 0 << 80 << 13;
    QTest::newRow("skipped done task, high")
        << 4 << 1001 << true << true << 100 << 0 << 0 << 80 << 13;
    QTest::newRow("skipped, not done") << 4 << 1001 << false << true << 0 << 0 << 0 << 80 << 10;
    QTest::newRow("any mode but 1 is view")
        << 4 << 1001 << false << false << 0 << 1 << 2 << 80 << 10;
    QTest::newRow("edit course unmarked") << 1 << 1 << false << false << 0 << 0 << 1 << 80 << 1;
    QTest::newRow("edit course partly, below") << 1 << 1 << true << false << 0 << 2 << 1 << 80 << 9;
    QTest::newRow("edit goal marked, passed")
        << 2 << 10 << true << false << 90 << 1 << 1 << 80 << 14;
    QTest::newRow("edit skill partly, not done")
        << 3 << 100 << false << false << 0 << 2 << 1 << 80 << 25;
    QTest::newRow("edit skill partly, below")
        << 3 << 100 << true << false << 0 << 2 << 1 << 80 << 27;
    QTest::newRow("edit task unmarked") << 4 << 1001 << false << false << 0 << 0 << 1 << 80 << 28;
    QTest::newRow("edit task marked, skipped")
        << 4 << 1001 << true << true << 0 << 1 << 1 << 80 << 35;
    QTest::newRow("workbook view") << 6 << 2 << false << false << 0 << 0 << 0 << 80 << 14;
    QTest::newRow("workbook edit") << 6 << 2 << false << false << 0 << 0 << 1 << 80 << 36;
    QTest::newRow("labfile unmarked") << 5 << 0 << false << false << 0 << 0 << 1 << 80 << 37;
    QTest::newRow("labfile marked") << 5 << 0 << false << false << 0 << 1 << 1 << 80 << 38;
}

void TestMapImages::pictures()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(bool, done);
    QFETCH(bool, skipped);
    QFETCH(int, score);
    QFETCH(int, toDo);
    QFETCH(int, mode);
    QFETCH(int, passing);
    Opened opened;
    appSession().CurrentStudent->PassingScore = static_cast<qint16>(passing);
    TreeItem* object = opened.Object(type, id);
    QVERIFY(object);
    if (IsCourseObject(object)) {
        auto* courseObject = static_cast<CourseObject*>(object);
        courseObject->InitDone(done, QString());
        courseObject->Score = static_cast<qint16>(score);
        courseObject->ToDo = static_cast<qint16>(toDo);
        if (type == ObjectType::Task)
            static_cast<Task*>(object)->Skipped = skipped ? -1 : 0;
    } else if (type == ObjectType::Labfile) {
        static_cast<Labfile*>(object)->ToDo = static_cast<qint16>(toDo);
    }
    QTEST(int(MapImage(*object, mode)), "image");
    QCOMPARE(opened.services.dialogs.TakeTranscript(), QStringList());
}

void TestMapImages::labfileHasNoViewPicture()
{
    Opened opened;
    Labfile* labfile = opened.MakeLabfile();
    QVERIFY(labfile);
    QCOMPARE(MapImage(*labfile, MapMode::View), 0);
    QCOMPARE(opened.services.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Debug|Debug Message|No view images for datafiles.")});
}

void TestMapImages::unknownTypeGetsFirstPicture()
{
    TestServices services;
    services.globals.DebugModeOn = true;
    const StrangeItem strange;
    QCOMPARE(MapImage(strange, MapMode::Edit), 1);
    QCOMPARE(services.dialogs.TakeTranscript(),
             QStringList{
                 QStringLiteral("Debug|Debug Message|Don't have images for this object type: 7")});
}

void TestMapImages::picturesInWords_data()
{
    QTest::addColumn<int>("image");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("words");
    QTest::newRow("course to do") << 1 << 0 << "to do";
    QTest::newRow("goal done") << 5 << 0 << "done";
    QTest::newRow("skill below the passing score") << 9 << 0 << "done, below the passing score";
    QTest::newRow("task to do") << 10 << 0 << "to do";
    QTest::newRow("task skipped") << 13 << 0 << "skipped";
    QTest::newRow("workbook") << 14 << 0 << "workbook";
    QTest::newRow("no picture") << 0 << 0 << "";
    QTest::newRow("edit: course not checked, to do") << 1 << 1 << "to do, not checked";
    QTest::newRow("edit: partly checked skill") << 25 << 1 << "to do, partly checked";
    QTest::newRow("edit: checked goal, done") << 14 << 1 << "done, checked";
    QTest::newRow("edit: checked task, skipped") << 35 << 1 << "skipped, checked";
    QTest::newRow("edit: task not checked, done") << 29 << 1 << "done, not checked";
    QTest::newRow("edit: workbook") << 36 << 1 << "workbook";
    QTest::newRow("edit: checked lab file") << 38 << 1 << "lab file, checked";
    QTest::newRow("edit: past the list") << 39 << 1 << "";
}

void TestMapImages::picturesInWords()
{
    QFETCH(int, image);
    QFETCH(int, mode);
    QTEST(MapImageState(image, mode), "words");
}

QTEST_GUILESS_MAIN(TestMapImages)
#include "tst_MapImages.moc"
