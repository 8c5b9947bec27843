#include "CourseFixture.h"
#include "TestServices.h"
#include "common/Dialogs.h"
#include "course/Course.h"
#include "course/Database.h"
#include "course/DatabaseAccess.h"
#include "course/Datafile.h"
#include "course/Labfile.h"
#include "course/RecordSet.h"
#include "course/Sql.h"
#include "course/Task.h"
#include "session/Session.h"
#include "students/Student.h"
#include "syllabus/Syllabus.h"
#include "workspace/CourseMap.h"
#include "workspace/DBResetOptions.h"
#include "workspace/HelpKey.h"
#include "workspace/MapImages.h"
#include "workspace/Roadmap.h"
#include "workspace/RoadmapLegend.h"
#include "workspace/RoadmapRules.h"

#include <QCheckBox>
#include <QCursor>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <csignal>
#include <memory>

namespace {

constexpr char Title[] = "Korilo Workshop";
// Task 1001 reads a second data file whose ID is the largest a lab file key can take.
constexpr qint32 LargeDatafileID = (1 << 21) - 1;
// Skill 101 needs skill 100 first.
const QStringList PreskillRows = {
    QStringLiteral("INSERT INTO PreSkills (SkillID, PreSkillID) VALUES (101, 100)"),
};
const QStringList LargeDatafileRows = {
    QStringLiteral("INSERT INTO Datafile (ID, PlatformID, File, Name) VALUES (2097151, 1, "
                   "'big.txt', 'Big')"),
    QStringLiteral("INSERT INTO TaskDatafile (TaskID, DatafileID, ForLab, ForAnswer) VALUES "
                   "(1001, 2097151, -1, 0)"),
};

QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

QString MessageLine(const QString& text)
{
    return QStringLiteral("Message|") + QLatin1String(Title) + QLatin1Char('|') + text;
}

// The visible buttons' captions, left to right, the default one starred.
QStringList Captions(const Roadmap& window)
{
    QStringList captions;
    for (int index = 0; index < 3; ++index) {
        const QPushButton* button = window.Button(index);
        if (button->isVisible())
            captions.append(button->text() +
                            (button->isDefault() ? QStringLiteral("*") : QString()));
    }
    return captions;
}

QStringList TopNodes(const QTreeWidget& tree)
{
    QStringList keys;
    for (int n = 0; n < tree.topLevelItemCount(); ++n)
        keys.append(tree.topLevelItem(n)->data(0, CourseMap::KeyRole).toString());
    return keys;
}

QStringList ChildNodes(const QTreeWidgetItem* node)
{
    QStringList keys;
    for (int n = 0; node && n < node->childCount(); ++n)
        keys.append(node->child(n)->data(0, CourseMap::KeyRole).toString());
    return keys;
}

int Rows(const QString& journal, const QString& table)
{
    std::unique_ptr<Database> database;
    std::unique_ptr<RecordSet> rows;
    if (!OpenDatabase(journal, database, true) ||
        !OpenRecords(*database, Sql(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table), rows))
        return -1;
    return GetLongField(*rows, QStringLiteral("N"));
}

// A signed-in student on the fixture course, in debug mode so that reports reach the transcript.
struct RoadmapCase
{
    TestServices t;
    CourseFixture fixture;
    Course* course = nullptr;
    Syllabus syllabus;
    std::unique_ptr<Roadmap> window;

    explicit RoadmapCase(const QStringList& extraRows = {}) : fixture(t, extraRows)
    {
        t.globals.DebugModeOn = true;
        t.globals.ProgramTitle = QLatin1String(Title);
        CourseFixture::WriteFile(fixture.courseDir + QStringLiteral("/LabFiles/About.hlp"),
                                 "<h1 id=\"7\">Linux Text</h1><h2 id=\"11\">Edit</h2>");
        course = fixture.OpenForStudent(t);
        appSession().CurrentStudent = std::make_unique<Student>(appSession());
        appSession().CurrentStudent->PassingScore = 80;
        syllabus.ID = 3;
        syllabus.Name = QStringLiteral("Editing");
    }
    ~RoadmapCase()
    {
        window.reset();
        appSession().CurrentStudent.reset();
        appSession().CurrentCourse.reset();
    }
    CourseObject* Object(int type, qint32 id) { return course->GetObject(type, id); }
    // The Roadmap in mode, loaded and shown; nullptr when it refused to load.
    Roadmap* Open(int mode)
    {
        window = std::make_unique<Roadmap>(mode, &syllabus);
        if (!window->LoadForm())
            return nullptr;
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return window.get();
    }
    // The object's node, making the path to it as the map does.
    QTreeWidgetItem* Node(TreeItem* object)
    {
        const RoadmapModeSettings settings = ModeSettings(window->Mode());
        QTreeWidgetItem* node = nullptr;
        CourseMap::Of(window->Map())
            .FindNode(object, settings.imageMode, settings.showWorkbooks, settings.showLabfiles,
                      node);
        return node;
    }
    // A click at x pixels from the tree's left edge, on the node's row.
    void ClickAt(QTreeWidgetItem* node, int x)
    {
        QTreeWidget* tree = window->Map();
        tree->scrollToItem(node);
        const QRect row = tree->visualItemRect(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(x, row.center().y()));
    }
    void ClickCheckBox(TreeItem* object)
    {
        ClickAt(Node(object), 42 * (object->ObjType() - 1) + 6);
    }
    QStringList Transcript() { return t.dialogs.TakeTranscript(); }
};

} // namespace

// The Roadmap: its four modes, the check boxes and their hit zone, the syllabus and reset it
// makes of the marks, its panes, the hover box and the legend.
class TestRoadmap : public QObject
{
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
    void refusesToOpen_data();
    void refusesToOpen();
    void checkBoxZone_data();
    void checkBoxZone();
    void shiftWithAKeyToggles();
    void editedSyllabusBecomesAList();
    void emptyNameKeepsTheWindowOpen();
    void preskillsButton_data();
    void preskillsButton();
    void resetOfAGoal();
    void checkingATaskMarksItsShownLabFiles();
    void resetOptions_data();
    void resetOptions();
    void resetOptionsWindow();
    void largeDatafileIDsWork();
    void paneLayout_data();
    void paneLayout();
    void splitPercentAt_data();
    void splitPercentAt();
    void draggingTheSplitterCollapses_data();
    void draggingTheSplitterCollapses();
    void hoverBoxShowsCutTexts();
    void closingTheCourseClosesTheRoadmap();
    void legendButtonFollowsTheLegend();
};

void TestRoadmap::modes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("info");
    QTest::addColumn<int>("helpContext");
    QTest::addColumn<QStringList>("topNodes");
    QTest::addColumn<QStringList>("courseChildren");
    QTest::addColumn<int>("courseImage");

    // The course is not done: view picture 1; edit picture 1 + 3 t.
    QTest::newRow("browse") << 1 << QStringLiteral("Course:") << QStringLiteral("Linux Text")
                            << false << Strings({"Done*"}) << true << 1108 << Strings({"1c"})
                            << Strings({"1w", "10g", "11g"}) << 1;
    QTest::newRow("edit syllabus")
        << 2 << QStringLiteral("Syllabus:") << QStringLiteral("Editing") << true
        << Strings({"OK*", "Cancel", "&Preskills..."}) << true << 1120 << Strings({"1c"})
        << Strings({"10g", "11g"}) << 1 + 3 * 2;
    QTest::newRow("view syllabus")
        << 3 << QStringLiteral("Syllabus:") << QStringLiteral("Editing") << false
        << Strings({"Done*"}) << false << 1110 << Strings({"101s", "1001t"}) << QStringList() << 0;
    QTest::newRow("reset") << 4 << QString()
                           << QStringLiteral("Check course items to be reset in your journal and "
                                             "labfiles to be restored:")
                           << false << Strings({"OK*", "Cancel", "&Options..."}) << false << 1113
                           << Strings({"1c"}) << Strings({"10g", "11g"}) << 1;
}

void TestRoadmap::modes()
{
    QFETCH(int, mode);
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(bool, editable);
    QFETCH(QStringList, buttons);
    QFETCH(bool, info);
    QFETCH(int, helpContext);
    QFETCH(QStringList, topNodes);
    QFETCH(QStringList, courseChildren);
    QFETCH(int, courseImage);
    RoadmapCase c;
    c.syllabus.List = {c.Object(ObjectType::Skill, 101), c.Object(ObjectType::Task, 1001)};
    Roadmap* window = c.Open(mode);
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Korilo Roadmap"));
    QCOMPARE(window->NameLabel()->isVisible(), !label.isEmpty());
    if (!label.isEmpty())
        QCOMPARE(window->NameLabel()->text(), label);
    QCOMPARE(window->EditName()->isVisible(), editable);
    QCOMPARE(window->ViewName()->isVisible(), !editable);
    QCOMPARE(editable ? window->EditName()->text() : window->ViewName()->text(), name);
    QCOMPARE(Captions(*window), buttons);
    QCOMPARE(window->ButtonCount(), buttons.size());
    QCOMPARE(window->InfoShown(), info);
    QCOMPARE(window->ToolButton(1)->isChecked(), info);
    QCOMPARE(window->Info()->isVisible(), info);
    QCOMPARE(window->HelpContext(), helpContext);
    QCOMPARE(HelpKey::ContextOf(window->Map()), helpContext);
    if (window->ButtonCount() == 3)
        QCOMPARE(HelpKey::ContextOf(window->Button(2)), mode == 2 ? 1122 : 1115);
    QCOMPARE(TopNodes(*window->Map()), topNodes);
    QTreeWidgetItem* top = window->Map()->topLevelItem(0);
    if (mode != RoadmapMode::ViewSyllabus) {
        QCOMPARE(ChildNodes(top), courseChildren);
        // Edit mode shows the syllabus's marks: the course is partly marked.
        QCOMPARE(top->data(0, CourseMap::ImageRole).toInt(), courseImage);
    } else {
        QCOMPARE(top->childCount(), 0);
    }
    // Buttons stand in one row at the bottom, in their order.
    for (int index = 1; index < window->ButtonCount(); ++index) {
        QCOMPARE(window->Button(index)->y(), window->Button(0)->y());
        QVERIFY(window->Button(index)->x() > window->Button(index - 1)->x());
    }
    QCOMPARE(Roadmap::SplitPercent(), 50);
    QCOMPARE(c.Transcript(), QStringList());
}

void TestRoadmap::refusesToOpen_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("withCourse");
    QTest::addColumn<QStringList>("transcript");
    QTest::newRow("unknown mode") << 5 << true
                                  << QStringList{QStringLiteral(
                                         "Debug|Debug Message|Unknown roadmap mode: 5")};
    QTest::newRow("no course") << 1 << false << QStringList();
}

void TestRoadmap::refusesToOpen()
{
    QFETCH(int, mode);
    QFETCH(bool, withCourse);
    QFETCH(QStringList, transcript);
    RoadmapCase c;
    if (!withCourse)
        appSession().CurrentCourse.reset();
    Roadmap window(mode, &c.syllabus);
    QVERIFY(!window.LoadForm());
    QVERIFY(appSession().CourseHolders.isEmpty());
    QStringList lines = c.Transcript();
    for (QString& line : lines)
        line = line.section(QLatin1Char('|'), 0, 2);
    QCOMPARE(lines, transcript);
}

void TestRoadmap::checkBoxZone_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("toggles");
    // The box of a node at depth d spans 42 d to 42 d + 13 pixels, in every mode.
    for (int mode : {1, 2, 4}) {
        const QByteArray m = "mode " + QByteArray::number(mode);
        QTest::newRow(m + " course at 0") << mode << 1 << 1 << 0 << true;
        QTest::newRow(m + " course at 13") << mode << 1 << 1 << 13 << true;
        QTest::newRow(m + " course at 14") << mode << 1 << 1 << 14 << false;
        QTest::newRow(m + " goal at 42") << mode << 2 << 10 << 0 << true;
        QTest::newRow(m + " goal at 55") << mode << 2 << 10 << 13 << true;
        QTest::newRow(m + " goal at 56") << mode << 2 << 10 << 14 << false;
        QTest::newRow(m + " goal on its text") << mode << 2 << 10 << 60 << false;
        QTest::newRow(m + " skill at 84") << mode << 3 << 100 << 0 << true;
        QTest::newRow(m + " skill at 97") << mode << 3 << 100 << 13 << true;
        QTest::newRow(m + " skill at 98") << mode << 3 << 100 << 14 << false;
        QTest::newRow(m + " task at 126") << mode << 4 << 1001 << 0 << true;
        QTest::newRow(m + " task at 139") << mode << 4 << 1001 << 13 << true;
        QTest::newRow(m + " task at 140") << mode << 4 << 1001 << 14 << false;
    }
}

// A click toggles the node's mark only inside its check box; in the view modes the marks change
// in memory too, though the pictures do not show them.
void TestRoadmap::checkBoxZone()
{
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, offset);
    QFETCH(bool, toggles);
    RoadmapCase c;
    Roadmap* window = c.Open(mode);
    QVERIFY(window);
    c.course->SetToDo(c.course, false);
    CourseObject* object = c.Object(type, id);
    QTreeWidgetItem* node = nullptr;
    QVERIFY(CourseMap::Of(window->Map())
                .FindNode(object, ModeSettings(mode).imageMode, ModeSettings(mode).showWorkbooks,
                          false, node));
    c.ClickAt(node, 42 * (type - 1) + offset);
    QCOMPARE(window->CurrentObject(), static_cast<TreeItem*>(object));
    QCOMPARE(object->ToDo, qint16(toggles ? 1 : 0));
    const int picture = node->data(0, CourseMap::ImageRole).toInt();
    QCOMPARE(picture, int(MapImage(*object, ModeSettings(mode).imageMode)));
    if (toggles) {
        c.ClickAt(node, 42 * (type - 1) + offset);
        QCOMPARE(object->ToDo, qint16(0));
    }
}

// A node reached with a key while Shift is held is toggled wherever the pointer was; without
// Shift it is only selected.
void TestRoadmap::shiftWithAKeyToggles()
{
    RoadmapCase c;
    Roadmap* window = c.Open(RoadmapMode::Reset);
    QVERIFY(window);
    QTreeWidget* tree = window->Map();
    CourseObject* goal = c.Object(ObjectType::Goal, 10);
    CourseObject* empty = c.Object(ObjectType::Goal, 11);
    tree->setFocus();
    tree->setCurrentItem(c.Node(c.course));
    QTest::keyClick(tree, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(tree->currentItem(), c.Node(goal));
    QCOMPARE(goal->ToDo, qint16(1));
    QCOMPARE(c.Node(goal)->data(0, CourseMap::ImageRole).toInt(), 10 + 3 * 1);
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(window->CurrentObject(), static_cast<TreeItem*>(empty));
    QCOMPARE(empty->ToDo, qint16(0));
    QTest::keyClick(tree, Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(window->CurrentObject(), static_cast<TreeItem*>(goal));
    QCOMPARE(goal->ToDo, qint16(0));
    // A node made current by the program is not clicked.
    tree->setCurrentItem(c.Node(empty));
    QCOMPARE(window->CurrentObject(), static_cast<TreeItem*>(goal));
    QCOMPARE(empty->ToDo, qint16(0));
    // Nor is a top-level node reached without Shift, though its box stands at the left edge.
    QTest::keyClick(tree, Qt::Key_Up);
    QTest::keyClick(tree, Qt::Key_Up);
    QCOMPARE(window->CurrentObject(), static_cast<TreeItem*>(c.course));
    QCOMPARE(c.course->ToDo, qint16(0));
    // Space clicks the current node's box.
    QTest::keyClick(tree, Qt::Key_Space);
    QCOMPARE(c.course->ToDo, qint16(1));
}

// OK in the edit mode asks about the prerequisites the marks lack, then makes the marks the
// syllabus's list and its name the box's text.
void TestRoadmap::editedSyllabusBecomesAList()
{
    RoadmapCase c(PreskillRows);
    c.syllabus.List = {c.Object(ObjectType::Task, 1000)};
    Roadmap* window = c.Open(RoadmapMode::EditSyllabus);
    QVERIFY(window);
    QCOMPARE(c.Object(ObjectType::Task, 1000)->ToDo, qint16(1));
    c.ClickCheckBox(c.Object(ObjectType::Skill, 101));
    window->EditName()->setText(QStringLiteral("Saving first"));
    c.t.dialogs.Answer(MsgBox::No);
    QSignalSpy finished(window, &QDialog::finished);
    QTest::mouseClick(window->Button(0), Qt::LeftButton);
    QCOMPARE(c.Transcript(),
             QStringList{QStringLiteral("Question|Korilo Workshop|There are 1 prerequisite skills "
                                        "for this syllabus.\r\nDo you want to review them to see "
                                        "if you\r\nwant to add any to your syllabus?|4")});
    QCOMPARE(finished.size(), 1);
    QCOMPARE(c.t.globals.DialogResult, int(MsgBox::Ok));
    QCOMPARE(c.syllabus.Name, QStringLiteral("Saving first"));
    QCOMPARE(c.syllabus.List, (QList<CourseObject*>{c.Object(ObjectType::Task, 1000),
                                                    c.Object(ObjectType::Skill, 101)}));
}

void TestRoadmap::emptyNameKeepsTheWindowOpen()
{
    RoadmapCase c;
    c.syllabus.List = {c.Object(ObjectType::Goal, 10)};
    Roadmap* window = c.Open(RoadmapMode::EditSyllabus);
    QVERIFY(window);
    window->EditName()->clear();
    c.ClickCheckBox(c.Object(ObjectType::Goal, 11));
    QTest::mouseClick(window->Button(0), Qt::LeftButton);
    QCOMPARE(c.Transcript(),
             QStringList{MessageLine(QStringLiteral("You must provide a name for the syllabus."))});
    QVERIFY(window->isVisible());
    QCOMPARE(c.syllabus.Name, QStringLiteral("Editing"));
    QCOMPARE(c.syllabus.List, QList<CourseObject*>{c.Object(ObjectType::Goal, 10)});
}

void TestRoadmap::preskillsButton_data()
{
    QTest::addColumn<bool>("prerequisites");
    QTest::addColumn<bool>("reviewed");
    QTest::addColumn<QStringList>("transcript");
    QTest::addColumn<qint16>("skillMark");
    QTest::newRow("none needed")
        << false << false
        << QStringList{MessageLine(
               QStringLiteral("There are no prerequisite skills needed for this syllabus."))}
        << qint16(0);
    QTest::newRow("review kept") << true << true << QStringList{QStringLiteral("Preskills|1")}
                                 << qint16(1);
    QTest::newRow("review cancelled")
        << true << false << QStringList{QStringLiteral("Preskills|1")} << qint16(0);
}

// "&Preskills..." reviews the prerequisites without asking first; what the review keeps marked
// is marked on the map.
void TestRoadmap::preskillsButton()
{
    QFETCH(bool, prerequisites);
    QFETCH(bool, reviewed);
    QFETCH(QStringList, transcript);
    QFETCH(qint16, skillMark);
    RoadmapCase c(prerequisites ? PreskillRows : QStringList());
    c.syllabus.List = {c.Object(ObjectType::Skill, 101)};
    Roadmap* window = c.Open(RoadmapMode::EditSyllabus);
    QVERIFY(window);
    CourseObject* preskill = c.Object(ObjectType::Skill, 100);
    if (prerequisites) {
        c.t.dialogs.AnswerPreskills([reviewed, preskill](QList<CourseObject*>& list) {
            return reviewed && list == QList<CourseObject*>{preskill};
        });
    }
    QTest::mouseClick(window->Button(2), Qt::LeftButton);
    QCOMPARE(c.Transcript(), transcript);
    QCOMPARE(preskill->ToDo, skillMark);
    QCOMPARE(c.Node(preskill)->data(0, CourseMap::ImageRole).toInt(), 19 + 3 * skillMark);
    QVERIFY(window->isVisible());
}

// OK in the reset mode resets what is marked: the goal's tasks lose their answers and their lab
// files are put back, in the journal and on disk.
void TestRoadmap::resetOfAGoal()
{
    RoadmapCase c;
    for (qint32 task : {1000, 1001, 1010}) {
        QVERIFY(c.course->RecordAnswer(task, task * 10, 1, QString(), false, true, true, false));
        QVERIFY(c.course->RecordAnswer(task, task * 10, 1, QString(), true, true, true, false));
    }
    QVERIFY(c.course->TaskDone(*static_cast<Task*>(c.Object(ObjectType::Task, 1001)), false));
    const QString copy = c.fixture.studentDir + QStringLiteral("/Task001/notes.txt");
    CourseFixture::WriteFile(c.fixture.courseDir + QStringLiteral("/LabFiles/Task001/notes.txt"),
                             "course");
    CourseFixture::WriteFile(copy, "student");
    Roadmap* window = c.Open(RoadmapMode::Reset);
    QVERIFY(window);
    c.ClickCheckBox(c.Object(ObjectType::Goal, 10));
    // The work above loaded some tasks alone; the goal's box covers all of them anyway.
    QCOMPARE(c.Object(ObjectType::Goal, 10)->ToDo, qint16(1));
    // The answers go only once the student has said yes, knowing how many tasks lose them.
    const QString asked = QStringLiteral("Question|Korilo Workshop|This removes your answers to "
                                         "3 tasks for good.  Remove them?|260");
    c.t.dialogs.Answer(MsgBox::No);
    QTest::mouseClick(window->Button(0), Qt::LeftButton);
    QCOMPARE(c.Transcript(), QStringList{asked});
    QVERIFY(window->isVisible());
    QCOMPARE(Rows(c.fixture.journal, QStringLiteral("Answers")), 3);
    QVERIFY(static_cast<Task*>(c.Object(ObjectType::Task, 1001))->Done());
    QCOMPARE(CourseFixture::ReadFile(copy), QByteArray("student"));
    c.t.dialogs.Answer(MsgBox::Yes);
    QTest::mouseClick(window->Button(0), Qt::LeftButton);
    QCOMPARE(c.Transcript(), QStringList{asked});
    QCOMPARE(c.t.globals.DialogResult, int(MsgBox::Ok));
    QCOMPARE(Rows(c.fixture.journal, QStringLiteral("Answers")), 0);
    QCOMPARE(Rows(c.fixture.journal, QStringLiteral("PreAnswers")), 0);
    QVERIFY(!static_cast<Task*>(c.Object(ObjectType::Task, 1001))->Done());
    QCOMPARE(CourseFixture::ReadFile(copy), QByteArray("course"));
}

// A task expanded first shows its lab file row unchecked; checking the task then marks that row
// too, so the reset puts the file back as it does for a task never expanded.
void TestRoadmap::checkingATaskMarksItsShownLabFiles()
{
    RoadmapCase c;
    const QString copy = c.fixture.studentDir + QStringLiteral("/Task001/notes.txt");
    CourseFixture::WriteFile(c.fixture.courseDir + QStringLiteral("/LabFiles/Task001/notes.txt"),
                             "course");
    CourseFixture::WriteFile(copy, "student");
    Roadmap* window = c.Open(RoadmapMode::Reset);
    QVERIFY(window);
    auto* task = static_cast<Task*>(c.Object(ObjectType::Task, 1001));
    QTreeWidgetItem* node = c.Node(task);
    QVERIFY(node);
    CourseMap::Of(window->Map()).AddChildNodes(node, task, MapMode::Edit, false, true);
    QCOMPARE(node->childCount(), 1);
    Labfile* labfile = nullptr;
    QVERIFY(c.course->GetLabfile(*task, **task->Datafiles.begin(), labfile));
    QCOMPARE(labfile->ToDo, qint16(0));
    c.ClickCheckBox(task);
    QCOMPARE(labfile->ToDo, qint16(1));
    QTest::mouseClick(window->Button(0), Qt::LeftButton);
    QCOMPARE(c.Transcript(), QStringList());
    QCOMPARE(CourseFixture::ReadFile(copy), QByteArray("course"));
}

void TestRoadmap::resetOptions_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<int>("answersLeft");
    QTest::addColumn<QByteArray>("labFile");
    QTest::newRow("answers and files kept") << true << 1 << QByteArray("student");
    QTest::newRow("options cancelled") << false << 0 << QByteArray("course");
}

// "&Options..." shows the reset's choices, all on at first; what OK leaves there decides the
// reset.
void TestRoadmap::resetOptions()
{
    QFETCH(bool, confirmed);
    QFETCH(int, answersLeft);
    QFETCH(QByteArray, labFile);
    RoadmapCase c;
    QVERIFY(c.course->RecordAnswer(1001, 1, 1, QString(), false, true, true, false));
    QVERIFY(c.course->TaskDone(*static_cast<Task*>(c.Object(ObjectType::Task, 1001)), false));
    const QString copy = c.fixture.studentDir + QStringLiteral("/Task001/notes.txt");
    CourseFixture::WriteFile(c.fixture.courseDir + QStringLiteral("/LabFiles/Task001/notes.txt"),
                             "course");
    CourseFixture::WriteFile(copy, "student");
    Roadmap* window = c.Open(RoadmapMode::Reset);
    QVERIFY(window);
    c.t.dialogs.AnswerResetOptions([confirmed](ResetChoices& choices) {
        choices.removeAnswers = false;
        choices.restoreLabFiles = false;
        return confirmed;
    });
    QTest::mouseClick(window->Button(2), Qt::LeftButton);
    QCOMPARE(c.Transcript(), QStringList{QStringLiteral("ResetOptions|1|1|1")});
    QCOMPARE(window->Options().removeAnswers, !confirmed);
    c.ClickCheckBox(c.Object(ObjectType::Goal, 10));
    if (!confirmed)
        c.t.dialogs.Answer(MsgBox::Yes); // the answers of task 1 go
    QTest::mouseClick(window->Button(0), Qt::LeftButton);
    QCOMPARE(Rows(c.fixture.journal, QStringLiteral("Answers")), answersLeft);
    QVERIFY(!static_cast<Task*>(c.Object(ObjectType::Task, 1001))->Done());
    QCOMPARE(CourseFixture::ReadFile(copy), labFile);
}

void TestRoadmap::resetOptionsWindow()
{
    TestServices t;
    DBResetOptions window(ResetChoices{true, false, true});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Reset Options"));
    QCOMPARE(window.HelpContext(), 1115);
    QStringList boxes;
    for (int index = 0; index < 3; ++index)
        boxes.append(window.Box(index)->text() + (window.Box(index)->isChecked()
                                                      ? QStringLiteral("=on")
                                                      : QStringLiteral("=off")));
    QCOMPARE(boxes,
             (Strings({"Mark As Not Done=on", "Remove Answers=off", "Restore Lab Files=on"})));
    for (int index = 1; index < 3; ++index)
        QVERIFY(window.Box(index)->y() > window.Box(index - 1)->y());
    window.Box(0)->setChecked(false);
    const ResetChoices choices = window.Choices();
    QVERIFY(!choices.markNotDone && !choices.removeAnswers && choices.restoreLabFiles);
}

// A lab file's ID packs its data file's ID and its task's; the map keeps type and ID apart, so
// the largest data file ID the courses may use still finds its node's object.
void TestRoadmap::largeDatafileIDsWork()
{
    RoadmapCase c(LargeDatafileRows);
    Roadmap* window = c.Open(RoadmapMode::Reset);
    QVERIFY(window);
    Task* task = static_cast<Task*>(c.Object(ObjectType::Task, 1001));
    QTreeWidgetItem* taskNode = nullptr;
    QVERIFY(CourseMap::Of(window->Map()).FindNode(task, MapMode::Edit, false, true, taskNode));
    c.ClickAt(taskNode, 300);
    QTest::mouseDClick(window->Map()->viewport(), Qt::LeftButton, {},
                       QPoint(300, window->Map()->visualItemRect(taskNode).center().y()));
    QCOMPARE(taskNode->childCount(), 2);
    const qint32 largeID = LargeDatafileID * 1024 + 1001;
    Labfile* labfile = c.course->Labfiles.Item(QString::number(largeID));
    QVERIFY(labfile);
    QTreeWidgetItem* node = c.Node(labfile);
    QVERIFY(node);
    QCOMPARE(CourseMap::NodeObject(node), static_cast<TreeItem*>(labfile));
    c.ClickAt(node, 42 * 4 + 3);
    QCOMPARE(labfile->ToDo, qint16(1));
    QCOMPARE(node->data(0, CourseMap::ImageRole).toInt(), 38);
    QCOMPARE(c.Transcript(), QStringList());
}

void TestRoadmap::paneLayout_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("info");
    QTest::addColumn<int>("tree");
    QTest::addColumn<int>("panel");
    // Width 512 leaves 500 between the margins of 6.
    QTest::newRow("no panel") << 512 << 50 << false << 500 << 0;
    QTest::newRow("half") << 512 << 50 << true << 248 << 248;
    QTest::newRow("tree just wide enough") << 512 << 4 << true << 18 << 478;
    QTest::newRow("tree too narrow") << 512 << 3 << true << 0 << 500;
    QTest::newRow("split at 0") << 512 << 0 << true << 0 << 500;
    QTest::newRow("panel just wide enough") << 512 << 96 << true << 478 << 18;
    QTest::newRow("panel too narrow") << 512 << 97 << true << 500 << 0;
    QTest::newRow("split at 100") << 512 << 100 << true << 500 << 0;
    QTest::newRow("narrow window") << 40 << 50 << true << 0 << 28;
}

void TestRoadmap::paneLayout()
{
    QFETCH(int, width);
    QFETCH(int, percent);
    QFETCH(bool, info);
    QFETCH(int, tree);
    QFETCH(int, panel);
    const PaneLayout panes = LayOutPanes(width, 6, percent, info);
    QCOMPARE(panes.treeWidth, tree);
    QCOMPARE(panes.panelWidth, panel);
}

void TestRoadmap::splitPercentAt_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("percent");
    QTest::newRow("left edge") << 6 << 0;
    QTest::newRow("beyond the left edge") << -40 << 0;
    QTest::newRow("middle") << 256 << 50;
    QTest::newRow("rounds down") << 260 << 50;
    QTest::newRow("right edge") << 506 << 100;
    QTest::newRow("beyond the right edge") << 900 << 100;
}

void TestRoadmap::splitPercentAt()
{
    QFETCH(int, line);
    QFETCH(int, percent);
    QCOMPARE(SplitPercentAt(line, 6, 506), percent);
}

void TestRoadmap::draggingTheSplitterCollapses_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("shownPane");
    QTest::newRow("beyond the panel's right edge") << 1 << 100 << 0;
    QTest::newRow("beyond the tree's left edge") << -1 << 0 << 1;
}

// Dragging the splitter past either edge stores 0 or 100 and hides that pane, also after the
// window is resized.
void TestRoadmap::draggingTheSplitterCollapses()
{
    QFETCH(int, direction);
    QFETCH(int, percent);
    QFETCH(int, shownPane);
    RoadmapCase c;
    Roadmap* window = c.Open(RoadmapMode::Browse);
    QVERIFY(window);
    QSplitter* panes = window->Panes();
    QSplitterHandle* handle = panes->handle(1);
    QVERIFY(panes->sizes().at(0) > 0 && panes->sizes().at(1) > 0);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(direction * 1000, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(direction * 1000, 0));
    QCOMPARE(Roadmap::SplitPercent(), percent);
    QCOMPARE(panes->sizes().at(1 - shownPane), 0);
    QCOMPARE(panes->sizes().at(shownPane), panes->width() - 2 * HalfSizer);
    window->resize(window->width() + 60, window->height());
    QCOMPARE(panes->sizes().at(1 - shownPane), 0);
    QCOMPARE(Roadmap::SplitPercent(), percent);
}

// With the information panel shown, resting the pointer on a node whose text the tree cuts off
// shows the whole text in the hover box; a text that fits shows none.
void TestRoadmap::hoverBoxShowsCutTexts()
{
    RoadmapCase c;
    QVERIFY(c.course->TaskDone(*static_cast<Task*>(c.Object(ObjectType::Task, 1001)), false));
    Roadmap* window = c.Open(RoadmapMode::Browse);
    QVERIFY(window);
    QTreeWidget* tree = window->Map();
    QTreeWidgetItem* task = nullptr;
    QVERIFY(CourseMap::Of(tree).FindNode(c.Object(ObjectType::Task, 1001), MapMode::View, true,
                                         false, task));
    window->Panes()->setSizes({100, 406});
    QVERIFY(tree->viewport()->width() < 150);
    // The task's row begins beyond the narrow tree; the pointer rests on its visible end.
    const QPoint onTask(tree->viewport()->width() - 5, tree->visualItemRect(task).center().y());
    // The box stays while the screen's pointer is over the tree.
    QCursor::setPos(tree->viewport()->mapToGlobal(onTask));
    QTest::mouseMove(tree->viewport(), onTask);
    QTRY_VERIFY(window->HelpBox()->isVisible());
    QCOMPARE(window->HelpBox()->text(), QStringLiteral("Task 1 - First"));
    QVERIFY(window->HelpBox()->width() >
            tree->viewport()->width() - (tree->visualItemRect(task).left() + 26 + 5));
    // A press on the box is a press on the node beneath it.
    tree->setCurrentItem(c.Node(c.course));
    QTest::mouseClick(window->HelpBox(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(tree->currentItem(), task);
    QTreeWidgetItem* course = c.Node(c.course);
    window->Panes()->setSizes({300, 150});
    const QPoint onCourse = tree->visualItemRect(course).center();
    QCursor::setPos(tree->viewport()->mapToGlobal(onCourse));
    QTest::mouseMove(tree->viewport(), onCourse);
    QTRY_VERIFY(!window->HelpBox()->isVisible());
}

// The course is freed when another student signs in; an open Roadmap lets go of it and closes
// first, and the course's map lab files go with it.
void TestRoadmap::closingTheCourseClosesTheRoadmap()
{
    RoadmapCase c;
    Roadmap* window = c.Open(RoadmapMode::Reset);
    QVERIFY(window);
    QTreeWidgetItem* task = nullptr;
    CourseObject* labTask = c.Object(ObjectType::Task, 1001);
    CourseMap& map = CourseMap::Of(window->Map());
    QVERIFY(map.FindNode(labTask, MapMode::Edit, false, true, task));
    map.AddChildNodes(task, labTask, MapMode::Edit, false, true);
    QVERIFY(!c.course->Labfiles.IsEmpty());
    QCOMPARE(appSession().CourseHolders, QList<CourseHolder*>{window});
    appSession().CloseCourse();
    QVERIFY(!window->isVisible());
    QCOMPARE(window->Map()->topLevelItemCount(), 0);
    QVERIFY(appSession().CourseHolders.isEmpty());
    QCOMPARE(window->CurrentObject(), nullptr);
}

// Pressing "Symbol Legend" starts the legend program once and shows the legend for the mode;
// when the legend's window goes, the button comes up by itself.
void TestRoadmap::legendButtonFollowsTheLegend()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("needs a session bus; CTest gives the test one");
    RoadmapCase c;
    c.t.globals.ProgramDir = QStringLiteral(KORILO_PROGRAM_DIR);
    Roadmap* window = c.Open(RoadmapMode::Reset);
    QVERIFY(window);
    RoadmapLegend observer;
    QCOMPARE(observer.Create(), RoadmapLegend::CannotCreateObject);
    QToolButton* button = window->ToolButton(0);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(observer.Create(), 0);
    QVERIFY(observer.Visible());
    // The student closes the legend's window.
    QVERIFY(observer.Hide());
    QTRY_VERIFY(!button->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(observer.Visible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!observer.Visible());
    QCOMPARE(c.Transcript(), QStringList());
    const uint pid = QDBusConnection::sessionBus()
                         .interface()
                         ->servicePid(QString(RoadmapLegend::ServiceName))
                         .value();
    QVERIFY(pid > 0);
    ::kill(pid_t(pid), SIGTERM);
    QTRY_VERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QString(RoadmapLegend::ServiceName)));
}

QTEST_MAIN(TestRoadmap)
#include "tst_Roadmap.moc"
