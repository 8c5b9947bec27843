#include "CourseFixture.h"
#include "TestServices.h"
#include "common/Dialogs.h"
#include "course/Course.h"
#include "course/Database.h"
#include "course/DatabaseAccess.h"
#include "course/RecordSet.h"
#include "course/Sql.h"
#include "course/Task.h"
#include "session/Session.h"
#include "students/Student.h"
#include "syllabus/DBSyllabus.h"
#include "syllabus/Syllabus.h"
#include "workspace/CourseMap.h"
#include "workspace/DBAddPreskills.h"
#include "workspace/MapImages.h"
#include "workspace/Roadmap.h"
#include "workspace/RoadmapRules.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

constexpr char Title[] = "Korilo Workshop";
// Two stored syllabi: "Editing" (goal 10) and "Saving" (skill 101); skill 101 needs skill 100.
const QStringList SyllabusRows = {
    QStringLiteral("INSERT INTO Syllabus (ID, Name) VALUES (5, 'Editing'), (6, 'Saving')"),
    QStringLiteral("INSERT INTO ToDo (SyllabusID, ObjType, ObjID, Number) VALUES (5, 2, 10, 1), "
                   "(6, 3, 101, 1)"),
    QStringLiteral("INSERT INTO PreSkills (SkillID, PreSkillID) VALUES (101, 100)"),
};

// Records what the session shows on the application bar.
class LabelledBar : public AppBarView
{
public:
    void SetSessionLabels(const QString& syllabusName, const QString&) override
    {
        syllabus = syllabusName;
    }
    void LayoutAppBar() override {}
    void SetTitle(const QString&) override {}
    void PlaceBar(int, int, int, int) override {}
    void BarGeometry(int& left, int& top, int& width, int& height) const override
    {
        left = top = width = height = 0;
    }
    QString syllabus;
};

QStringList Lines(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines.append(list.item(row)->text() + QLatin1Char('=') +
                     list.item(row)->data(Qt::UserRole).toString());
    return lines;
}

QVariant JournalValue(const QString& journal, const QString& select)
{
    std::unique_ptr<Database> database;
    std::unique_ptr<RecordSet> rows;
    QVariant value;
    if (OpenDatabase(journal, database, true) && OpenRecords(*database, Sql(select), rows) &&
        !rows->IsEOF())
        rows->Value(QStringLiteral("V"), value);
    return value;
}

QString StoredNames(const QString& journal)
{
    return JournalValue(journal,
                        QStringLiteral("SELECT group_concat(Name, ',') AS V FROM Syllabus"))
        .toString();
}

// A signed-in student on the fixture course with two stored syllabi, the built-in one current.
struct SyllabusCase
{
    TestServices t;
    CourseFixture fixture{t, SyllabusRows};
    Course* course = nullptr;
    LabelledBar bar;

    SyllabusCase()
    {
        t.globals.DebugModeOn = true;
        t.globals.ProgramTitle = QLatin1String(Title);
        t.globals.StudentLoggedIn = true;
        fixture.ChangeJournal(
            {QStringLiteral("UPDATE Student SET Inited = -1, StudentID = 'ann'")});
        course = fixture.OpenForStudent(t);
        Session& session = appSession();
        session.CurrentStudent = std::make_unique<Student>(session);
        session.CurrentStudent->ID = QStringLiteral("ann");
        session.CurrentStudent->PassingScore = 80;
        session.Bar = &bar;
        if (!session.UseSyllabus(0))
            qFatal("the built-in syllabus did not load");
    }
    ~SyllabusCase()
    {
        Session& session = appSession();
        session.Bar = nullptr;
        session.CurrentSyllabus.reset();
        session.CurrentStudent.reset();
        session.CurrentCourse.reset();
    }
    CourseObject* Object(int type, qint32 id) { return course->GetObject(type, id); }
    std::unique_ptr<DBSyllabus> OpenDialog()
    {
        auto dialog = std::make_unique<DBSyllabus>();
        if (!dialog->LoadForm())
            return nullptr;
        dialog->show();
        return dialog;
    }
    QStringList Transcript() { return t.dialogs.TakeTranscript(); }
};

void Press(DBSyllabus& dialog, const char* caption)
{
    QPushButton* button = dialog.Button(QString::fromLatin1(caption));
    QVERIFY2(button, caption);
    QTest::mouseClick(button, Qt::LeftButton);
}

void ClickLine(DBSyllabus& dialog, int row)
{
    QListWidget* list = dialog.Syllabi();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

} // namespace

// The Syllabus window and the prerequisite review: the list, the commands on the selected line,
// and the marks the review offers and hands back.
class TestSyllabusDialogs : public QObject
{
    Q_OBJECT

private slots:
    void opensWithTheSyllabiAndTheCurrentOne();
    void editAndDeleteFollowTheSelection();
    void makeCurrentUpdatesTheBar();
    void makeCurrentOfAnEmptySyllabusFails();
    void viewShowsTheSelectedSyllabus();
    void editCancelChangesNothing();
    void editOfTheCurrentSyllabus();
    void newSyllabusIsAppended();
    void deleteTheCurrentSyllabus();
    void deleteTheLastLine();
    void exportThroughTheFileDialog();
    void exportProposesAValidFileName();
    void importAppendsALine();
    void reviewPreMarks_data();
    void reviewPreMarks();
    void reviewOkHandsBackTheMarks();
    void reviewAddsTheChosenSkillToTheSyllabus();
};

void TestSyllabusDialogs::opensWithTheSyllabiAndTheCurrentOne()
{
    SyllabusCase c;
    QVERIFY(appSession().UseSyllabus(6));
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Syllabus"));
    QCOMPARE(Lines(*dialog->Syllabi()),
             QStringList({QStringLiteral("<Entire Course>=0"), QStringLiteral("Editing=5"),
                          QStringLiteral("Saving=6")}));
    QCOMPARE(dialog->Syllabi()->currentRow(), 2);
    QCOMPARE(dialog->CurSyllabus()->text(), QStringLiteral("Saving"));
    QVERIFY(dialog->Button(QStringLiteral("Done"))->isDefault());
}

// Edit and Delete are for stored syllabi, whichever way the line was chosen.
void TestSyllabusDialogs::editAndDeleteFollowTheSelection()
{
    SyllabusCase c;
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    QPushButton* edit = dialog->Button(QStringLiteral("&Edit"));
    QPushButton* remove = dialog->Button(QStringLiteral("&Delete"));
    QCOMPARE(dialog->Syllabi()->currentRow(), 0);
    QVERIFY(!edit->isEnabled() && !remove->isEnabled());
    for (const char* other : {"&View", "&Make Current", "E&xport"})
        QVERIFY(dialog->Button(QString::fromLatin1(other))->isEnabled());
    ClickLine(*dialog, 1);
    QVERIFY(edit->isEnabled() && remove->isEnabled());
    QTest::keyClick(dialog->Syllabi(), Qt::Key_Home);
    QVERIFY(!edit->isEnabled() && !remove->isEnabled());
    QTest::keyClick(dialog->Syllabi(), Qt::Key_End);
    QVERIFY(edit->isEnabled());
    dialog->Syllabi()->setCurrentRow(0);
    QVERIFY(!edit->isEnabled() && !remove->isEnabled());
}

// Make Current installs the syllabus, shows it on the bar and in the window, and remembers it
// in the student's settings.
void TestSyllabusDialogs::makeCurrentUpdatesTheBar()
{
    SyllabusCase c;
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    ClickLine(*dialog, 1);
    Press(*dialog, "&Make Current");
    QCOMPARE(appSession().CurrentSyllabus->ID, 5);
    QCOMPARE(c.bar.syllabus, QStringLiteral("Editing"));
    QCOMPARE(dialog->CurSyllabus()->text(), QStringLiteral("Editing"));
    QCOMPARE(JournalValue(c.fixture.journal,
                          QStringLiteral("SELECT SyllabusID AS V FROM Student WHERE ID = 1"))
                 .toInt(),
             5);
    QCOMPARE(c.Transcript(), QStringList());
}

void TestSyllabusDialogs::makeCurrentOfAnEmptySyllabusFails()
{
    SyllabusCase c;
    c.fixture.ChangeJournal({QStringLiteral("DELETE FROM ToDo WHERE SyllabusID = 6")});
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    ClickLine(*dialog, 2);
    Press(*dialog, "&Make Current");
    QCOMPARE(c.Transcript(), QStringList{QStringLiteral("Message|Korilo Workshop|Unable to load "
                                                        "syllabus: Saving")});
    QCOMPARE(appSession().CurrentSyllabus->ID, 0);
    QCOMPARE(dialog->CurSyllabus()->text(), QStringLiteral("Entire Course"));
}

void TestSyllabusDialogs::viewShowsTheSelectedSyllabus()
{
    SyllabusCase c;
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    ClickLine(*dialog, 2);
    QList<CourseObject*> shown;
    c.t.dialogs.AnswerRoadmap([&shown](int, bool, Syllabus* syllabus) {
        shown = syllabus->List;
        return true;
    });
    Press(*dialog, "&View");
    QCOMPARE(c.Transcript(), QStringList{QStringLiteral("Roadmap|3|modal|Saving")});
    QCOMPARE(shown, QList<CourseObject*>{c.Object(ObjectType::Skill, 101)});
}

// The Roadmap edits a copy: Cancel leaves the stored and the current syllabus as they were.
void TestSyllabusDialogs::editCancelChangesNothing()
{
    SyllabusCase c;
    QVERIFY(appSession().UseSyllabus(5));
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    c.t.dialogs.AnswerRoadmap([course = c.course](int, bool, Syllabus* syllabus) {
        syllabus->Name = QStringLiteral("Changed");
        syllabus->List = {course};
        return false;
    });
    Press(*dialog, "&Edit");
    QCOMPARE(c.Transcript(), QStringList{QStringLiteral("Roadmap|2|modal|Editing")});
    QCOMPARE(appSession().CurrentSyllabus->Name, QStringLiteral("Editing"));
    QCOMPARE(appSession().CurrentSyllabus->List,
             QList<CourseObject*>{c.Object(ObjectType::Goal, 10)});
    QCOMPARE(StoredNames(c.fixture.journal), QStringLiteral("Editing,Saving"));
    QCOMPARE(dialog->Syllabi()->item(1)->text(), QStringLiteral("Editing"));
}

void TestSyllabusDialogs::editOfTheCurrentSyllabus()
{
    SyllabusCase c;
    QVERIFY(appSession().UseSyllabus(5));
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    CourseObject* task = c.Object(ObjectType::Task, 1010);
    c.t.dialogs.AnswerRoadmap([task](int, bool, Syllabus* syllabus) {
        syllabus->Name = QStringLiteral("Editing more");
        syllabus->List.append(task);
        return true;
    });
    Press(*dialog, "&Edit");
    QCOMPARE(dialog->Syllabi()->item(1)->text(), QStringLiteral("Editing more"));
    QCOMPARE(appSession().CurrentSyllabus->Name, QStringLiteral("Editing more"));
    QCOMPARE(c.bar.syllabus, QStringLiteral("Editing more"));
    Syllabus stored;
    QVERIFY(stored.Load(5));
    QCOMPARE(stored.List, (QList<CourseObject*>{c.Object(ObjectType::Goal, 10), task}));
}

void TestSyllabusDialogs::newSyllabusIsAppended()
{
    SyllabusCase c;
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    CourseObject* task = c.Object(ObjectType::Task, 1002);
    c.t.dialogs.AnswerRoadmap([task](int mode, bool, Syllabus* syllabus) {
        if (mode != RoadmapMode::EditSyllabus || syllabus->ID != -1 || !syllabus->Name.isEmpty())
            return false;
        syllabus->Name = QStringLiteral("Third");
        syllabus->List = {task};
        return true;
    });
    Press(*dialog, "&New");
    const QStringList lines = Lines(*dialog->Syllabi());
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.last().startsWith(QStringLiteral("Third=")));
    QCOMPARE(dialog->Syllabi()->currentRow(), 0);
    QCOMPARE(StoredNames(c.fixture.journal), QStringLiteral("Editing,Saving,Third"));
}

// Deleting the current syllabus makes the entire course current first and shows it on the bar.
void TestSyllabusDialogs::deleteTheCurrentSyllabus()
{
    SyllabusCase c;
    QVERIFY(appSession().UseSyllabus(5));
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->Syllabi()->currentRow(), 1);
    Press(*dialog, "&Delete");
    QCOMPARE(c.Transcript(), QStringList());
    QCOMPARE(appSession().CurrentSyllabus->ID, 0);
    QCOMPARE(c.bar.syllabus, QStringLiteral("Entire Course"));
    QCOMPARE(Lines(*dialog->Syllabi()),
             QStringList({QStringLiteral("<Entire Course>=0"), QStringLiteral("Saving=6")}));
    QCOMPARE(dialog->Syllabi()->currentRow(), 1);
    QCOMPARE(StoredNames(c.fixture.journal), QStringLiteral("Saving"));
    QCOMPARE(JournalValue(c.fixture.journal,
                          QStringLiteral("SELECT COUNT(*) AS V FROM ToDo WHERE SyllabusID = 5"))
                 .toInt(),
             0);
}

void TestSyllabusDialogs::deleteTheLastLine()
{
    SyllabusCase c;
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    ClickLine(*dialog, 2);
    Press(*dialog, "&Delete");
    QCOMPARE(dialog->Syllabi()->currentRow(), 1);
    Press(*dialog, "&Delete");
    QCOMPARE(dialog->Syllabi()->currentRow(), 0);
    QVERIFY(!dialog->Button(QStringLiteral("&Delete"))->isEnabled());
    QCOMPARE(StoredNames(c.fixture.journal), QString());
}

void TestSyllabusDialogs::exportThroughTheFileDialog()
{
    SyllabusCase c;
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    const QString file = c.t.Dir() + QStringLiteral("/course.syl");
    c.t.dialogs.AnswerFile(file);
    Press(*dialog, "E&xport");
    QCOMPARE(c.Transcript(),
             QStringList{QStringLiteral("File|2|Export Syllabus|All Files (*.*)|*.*|Korilo "
                                        "Syllabus (*.syl)|*.syl|2|Entire Course.syl|") +
                         c.t.globals.StudentPath});
    QCOMPARE(CourseFixture::ReadFile(file),
             QByteArray("\"Linux Text\",\"1.0\"\r\n\"Entire Course\"\r\n1,1\r\n"));
}

// A slash in the name would send the file into a folder that does not exist; the proposal is in
// the student's own directory, which the student may write.
void TestSyllabusDialogs::exportProposesAValidFileName()
{
    SyllabusCase c;
    c.fixture.ChangeJournal({QStringLiteral("UPDATE Syllabus SET Name = 'Mon/Tue' WHERE ID = 5")});
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    ClickLine(*dialog, 1);
    const QString file = c.t.globals.StudentPath + QStringLiteral("/Mon-Tue.syl");
    c.t.dialogs.AnswerFile(file);
    Press(*dialog, "E&xport");
    QCOMPARE(c.Transcript(),
             QStringList{QStringLiteral("File|2|Export Syllabus|All Files (*.*)|*.*|Korilo "
                                        "Syllabus (*.syl)|*.syl|2|Mon-Tue.syl|") +
                         c.t.globals.StudentPath});
    QVERIFY(QFileInfo(file).isFile());
}

void TestSyllabusDialogs::importAppendsALine()
{
    SyllabusCase c;
    auto dialog = c.OpenDialog();
    QVERIFY(dialog);
    const QString file = c.t.Dir() + QStringLiteral("/handout.syl");
    CourseFixture::WriteFile(file, "\"Linux Text\",\"1.0\"\r\n\"Week 2\"\r\n3,100\r\n");
    c.t.dialogs.AnswerFile(file);
    c.t.dialogs.AnswerAsk(QStringLiteral("Week two"));
    Press(*dialog, "&Import");
    const QStringList transcript = c.Transcript();
    QCOMPARE(transcript.size(), 2);
    QCOMPARE(transcript.at(0),
             QStringLiteral("File|1|Import Syllabus|All Files (*.*)|*.*|Korilo Syllabus "
                            "(*.syl)|*.syl|2|.syl|") +
                 c.t.globals.StudentPath);
    QVERIFY(transcript.at(1).startsWith(QStringLiteral("Ask|Syllabus Name|")));
    const QStringList lines = Lines(*dialog->Syllabi());
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.last().startsWith(QStringLiteral("Week two=")));
    QCOMPARE(dialog->Syllabi()->currentRow(), 0);
    QCOMPARE(StoredNames(c.fixture.journal), QStringLiteral("Editing,Saving,Week two"));
}

void TestSyllabusDialogs::reviewPreMarks_data()
{
    QTest::addColumn<QList<int>>("doneTasks");
    QTest::addColumn<int>("skillMark");
    QTest::addColumn<QList<int>>("markedTasks");
    QTest::newRow("nothing done: the whole skill") << QList<int>{} << 1 << QList<int>{};
    QTest::newRow("under way: the tasks to do") << QList<int>{1001} << 2 << QList<int>{1000, 1002};
    QTest::newRow("done: nothing") << QList<int>{1000, 1001, 1002} << 0 << QList<int>{};
}

// The review offers what the student has not done of each prerequisite skill.
void TestSyllabusDialogs::reviewPreMarks()
{
    QFETCH(QList<int>, doneTasks);
    QFETCH(int, skillMark);
    QFETCH(QList<int>, markedTasks);
    SyllabusCase c;
    for (int id : doneTasks)
        QVERIFY(c.course->TaskDone(*static_cast<Task*>(c.Object(ObjectType::Task, id)), false));
    CourseObject* skill = c.Object(ObjectType::Skill, 100);
    QList<CourseObject*> list{skill};
    {
        DBAddPreskills review(*c.course, list);
        QVERIFY(review.LoadForm());
        QCOMPARE(review.windowTitle(), QStringLiteral("Syllabus Prerequisites"));
        QCOMPARE(skill->ToDo, qint16(skillMark));
        QTreeWidgetItem* top = review.Map()->topLevelItem(0);
        QCOMPARE(top->data(0, CourseMap::KeyRole).toString(), QStringLiteral("100s"));
        QCOMPARE(top->data(0, CourseMap::ImageRole).toInt(), int(MapImage(*skill, MapMode::Edit)));
        for (int id : {1000, 1001, 1002})
            QCOMPARE(c.Object(ObjectType::Task, id)->ToDo,
                     qint16(markedTasks.contains(id) || skillMark == 1 ? 1 : 0));
        review.reject();
    }
    // Closed: the marks are back as they were.
    QCOMPARE(skill->ToDo, qint16(0));
    QCOMPARE(list, QList<CourseObject*>{skill});
}

void TestSyllabusDialogs::reviewOkHandsBackTheMarks()
{
    SyllabusCase c;
    QVERIFY(c.course->TaskDone(*static_cast<Task*>(c.Object(ObjectType::Task, 1001)), false));
    c.course->SetToDo(c.Object(ObjectType::Skill, 101), true);
    QList<CourseObject*> list{c.Object(ObjectType::Skill, 100)};
    DBAddPreskills review(*c.course, list);
    QVERIFY(review.LoadForm());
    review.show();
    QVERIFY(QTest::qWaitForWindowExposed(&review));
    // Unmark task 1002 with a click in its check box (depth 1 below the skill).
    QTreeWidget* map = review.Map();
    CourseMap::Of(map).AddChildNodes(map->topLevelItem(0), c.Object(ObjectType::Skill, 100),
                                     MapMode::Edit, false, false);
    QTreeWidgetItem* task = CourseMap::Of(map).NodeOfKey(QStringLiteral("1002t"));
    QVERIFY(task);
    QTest::mouseClick(map->viewport(), Qt::LeftButton, {},
                      QPoint(42 + 6, map->visualItemRect(task).center().y()));
    QCOMPARE(c.Object(ObjectType::Task, 1002)->ToDo, qint16(0));
    QTest::keyClick(&review, Qt::Key_Return);
    QCOMPARE(review.result(), int(QDialog::Accepted));
    QCOMPARE(list, (QList<CourseObject*>{c.Object(ObjectType::Task, 1000),
                                         c.Object(ObjectType::Skill, 101)}));
    // The Roadmap's marks are as they were before the review.
    QCOMPARE(c.Object(ObjectType::Skill, 101)->ToDo, qint16(1));
    QCOMPARE(c.Object(ObjectType::Task, 1000)->ToDo, qint16(0));
}

// The Roadmap's Preskills button, the review confirmed as it opens: the skill the syllabus lacks
// is added to the map's marks and so to the syllabus.
void TestSyllabusDialogs::reviewAddsTheChosenSkillToTheSyllabus()
{
    SyllabusCase c;
    Syllabus syllabus;
    QVERIFY(syllabus.Load(6));
    c.t.dialogs.AnswerPreskills([&c](QList<CourseObject*>& list) {
        DBAddPreskills review(*c.course, list);
        if (!review.LoadForm())
            return false;
        review.show();
        QTest::keyClick(&review, Qt::Key_Return);
        return review.result() == QDialog::Accepted;
    });
    Roadmap roadmap(RoadmapMode::EditSyllabus, &syllabus);
    QVERIFY(roadmap.LoadForm());
    roadmap.show();
    QTest::mouseClick(roadmap.Button(2), Qt::LeftButton);
    QCOMPARE(c.Transcript(), QStringList{QStringLiteral("Preskills|1")});
    QTest::mouseClick(roadmap.Button(0), Qt::LeftButton);
    // Both skills of goal 10 are marked now: the syllabus holds the goal.
    QCOMPARE(syllabus.List, QList<CourseObject*>{c.Object(ObjectType::Goal, 10)});
}

QTEST_MAIN(TestSyllabusDialogs)
#include "tst_SyllabusDialogs.moc"
