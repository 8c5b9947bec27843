#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "session/Session.h"
#include "syllabus/Syllabus.h"

#include <QTest>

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

QTEST_GUILESS_MAIN(TestSyllabus)
#include "tst_Syllabus.moc"
