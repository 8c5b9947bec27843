#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"

#include <QTest>

namespace {

// Goal 12 holds skills 120 to 123 with prerequisites: 120 needs 121 and 122, both need 123.
const QStringList Prerequisites = {
    QStringLiteral("INSERT INTO Goal (ID, ParentID, Number, Name, NumChildren) VALUES (12, 1, 3, "
                   "'Organise', 4)"),
    QStringLiteral("UPDATE Course SET NumChildren = 3"),
    QStringLiteral("INSERT INTO Skill (ID, ParentID, Number, Name) VALUES (120, 12, 1, 'Top'), "
                   "(121, 12, 2, 'Left'), (122, 12, 3, 'Right'), (123, 12, 4, 'Base')"),
    QStringLiteral("INSERT INTO PreSkills (SkillID, PreSkillID) VALUES (120, 121), (120, 122), "
                   "(121, 123), (122, 123)"),
};

QStringList Names(const QList<CourseObject*>& list)
{
    QStringList names;
    for (const CourseObject* object : list)
        names.append(object->Name);
    return names;
}

QString Marks(Course& course)
{
    QString marks = QString::number(course.ToDo);
    for (CourseObject* goal : course.pcChildren) {
        marks += QLatin1Char(' ') + QString::number(goal->ToDo) + QLatin1Char('(');
        for (CourseObject* skill : goal->pcChildren)
            marks += QString::number(skill->ToDo);
        marks += QLatin1Char(')');
    }
    return marks;
}

} // namespace

// To-do marks on the tree, to-do lists and the prerequisite skills a list lacks.
class TestCourseToDo : public QObject
{
    Q_OBJECT

private slots:
    void markingSkillsRecomputesAncestors();
    void partlyLoadedGoalStaysPartly();
    void wholeGoalIsListedAsItself();
    void prerequisitesComeOnceAfterTheirOwn();
    void courseInTheListNeedsNoPrerequisites();
    void prerequisiteAlreadyListedIsLeftOut();
    void cycleAndMissingSkillAreReportedAndFinite();
};

void TestCourseToDo::markingSkillsRecomputesAncestors()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    for (CourseObject* goal : course->Children())
        goal->Children();
    course->SetToDo(course->GetObject(3, 100), true);
    QCOMPARE(Marks(*course), QStringLiteral("2 2(10) 0()"));
    course->SetToDo(course->GetObject(3, 101), true);
    QCOMPARE(Marks(*course), QStringLiteral("2 1(11) 0()"));
    course->SetToDo(course->GetObject(2, 11), true);
    QCOMPARE(Marks(*course), QStringLiteral("1 1(11) 1()"));
    course->SetToDo(course.get(), false);
    QCOMPARE(Marks(*course), QStringLiteral("0 0(00) 0()"));
}

void TestCourseToDo::partlyLoadedGoalStaysPartly()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    CourseObject* goal = course->GetObject(3, 100)->Parent; // only skill 100 is loaded
    course->SetToDo(goal, true);
    QCOMPARE(goal->ToDo, qint16(2));
    QCOMPARE(course->GetObject(3, 100)->ToDo, qint16(1));
}

void TestCourseToDo::wholeGoalIsListedAsItself()
{
    TestServices t;
    CourseFixture fixture(t);
    auto course = fixture.Open(t);
    QVERIFY(course);
    CourseObject* goal = course->GetObject(2, 10);
    goal->Children();
    course->SetToDo(goal, true);
    CourseObject* task = course->GetObject(4, 1010);
    Q_UNUSED(task);
    QList<CourseObject*> list;
    QVERIFY(course->BuildToDoList(list));
    QCOMPARE(Names(list), QStringList{QStringLiteral("Edit")});
    course->SetToDo(course.get(), false);
    course->SetToDo(course->GetObject(4, 1001), true);
    QVERIFY(course->BuildToDoList(list));
    QCOMPARE(Names(list), QStringList{QStringLiteral("First")});
}

void TestCourseToDo::prerequisitesComeOnceAfterTheirOwn()
{
    TestServices t;
    CourseFixture fixture(t, Prerequisites);
    auto course = fixture.Open(t);
    QVERIFY(course);
    course->Children();
    course->SetToDo(course->GetObject(3, 100), true);
    const QString before = Marks(*course);
    QList<CourseObject*> preskills;
    QVERIFY(course->BuildPreskillsList({course->GetObject(3, 120)}, preskills));
    QCOMPARE(Names(preskills), QStringList({QStringLiteral("Base"), QStringLiteral("Left"),
                                            QStringLiteral("Right")}));
    // The marks are back; the skills loaded on the way carry none.
    QCOMPARE(before, QStringLiteral("2 2(1) 0() 0()"));
    QCOMPARE(Marks(*course), QStringLiteral("2 2(1) 0() 0(0000)"));
    QVERIFY(t.LogText().isEmpty());
}

void TestCourseToDo::courseInTheListNeedsNoPrerequisites()
{
    TestServices t;
    CourseFixture fixture(t, Prerequisites);
    auto course = fixture.Open(t);
    QVERIFY(course);
    QList<CourseObject*> preskills;
    QVERIFY(course->BuildPreskillsList({course.get(), course->GetObject(3, 120)}, preskills));
    QVERIFY(preskills.isEmpty());
}

void TestCourseToDo::prerequisiteAlreadyListedIsLeftOut()
{
    TestServices t;
    CourseFixture fixture(t, Prerequisites);
    auto course = fixture.Open(t);
    QVERIFY(course);
    QList<CourseObject*> preskills;
    QVERIFY(course->BuildPreskillsList({course->GetObject(3, 122), course->GetObject(3, 120)},
                                       preskills));
    QCOMPARE(Names(preskills), QStringList({QStringLiteral("Base"), QStringLiteral("Left")}));
}

void TestCourseToDo::cycleAndMissingSkillAreReportedAndFinite()
{
    TestServices t;
    CourseFixture fixture(
        t, Prerequisites + QStringList{QStringLiteral("INSERT INTO PreSkills (SkillID, PreSkillID) "
                                                      "VALUES (123, 120), (121, 999)")});
    auto course = fixture.Open(t);
    QVERIFY(course);
    QList<CourseObject*> preskills;
    QVERIFY(course->BuildPreskillsList({course->GetObject(3, 120)}, preskills));
    QCOMPARE(Names(preskills), QStringList({QStringLiteral("Base"), QStringLiteral("Left"),
                                            QStringLiteral("Right")}));
    QStringList texts;
    for (const QString& line : t.LogLines())
        texts.append(line.section(QStringLiteral(" - "), 1));
    QCOMPARE(texts, QStringList({QStringLiteral("Prerequisite cycle at skill id 120"),
                                 QStringLiteral("Unable to locate object."),
                                 QStringLiteral("Prerequisite skill not found: Skill id 999"),
                                 QStringLiteral("Prerequisite cycle at skill id 120")}));
}

QTEST_GUILESS_MAIN(TestCourseToDo)
#include "tst_CourseToDo.moc"
