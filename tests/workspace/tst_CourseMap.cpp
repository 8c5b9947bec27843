#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "course/Labfile.h"
#include "course/Task.h"
#include "course/Workbook.h"
#include "session/Session.h"
#include "students/Student.h"
#include "workspace/CourseMap.h"
#include "workspace/MapClicks.h"
#include "workspace/MapImages.h"
#include "workspace/MapPictures.h"

#include <QDesktopServices>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// The nodes below parent as "key[picture](children),..." in tree order.
QString Outline(const QTreeWidgetItem* parent)
{
    QStringList nodes;
    for (int n = 0; n < parent->childCount(); ++n) {
        const QTreeWidgetItem* node = parent->child(n);
        QString text = node->data(0, CourseMap::KeyRole).toString() + QLatin1Char('[') +
                       node->data(0, CourseMap::ImageRole).toString() + QLatin1Char(']');
        if (node->childCount() > 0)
            text += QLatin1Char('(') + Outline(node) + QLatin1Char(')');
        nodes.append(text);
    }
    return nodes.join(QLatin1Char(','));
}

QString Outline(const QTreeWidget& tree)
{
    return Outline(tree.invisibleRootItem());
}

int Depth(const QTreeWidgetItem* node)
{
    int depth = 0;
    for (const QTreeWidgetItem* up = node->parent(); up; up = up->parent())
        ++depth;
    return depth;
}

// A signed-in student on the fixture course with a map tree in debug mode, so that reports show
// in the transcript.
struct MapCase
{
    TestServices services;
    CourseFixture fixture{services};
    Course* course = fixture.OpenForStudent(services);
    QTreeWidget tree;
    CourseMap& map = CourseMap::Of(&tree);

    MapCase()
    {
        services.globals.DebugModeOn = true;
        appSession().CurrentStudent = std::make_unique<Student>(appSession());
        appSession().CurrentStudent->PassingScore = 80;
    }
    CourseObject* Object(int type, qint32 id) { return course->GetObject(type, id); }
    QTreeWidgetItem* Find(TreeItem* object, int mode = MapMode::View, bool workbooks = false,
                          bool labfiles = false)
    {
        QTreeWidgetItem* node = nullptr;
        return map.FindNode(object, mode, workbooks, labfiles, node) ? node : nullptr;
    }
    QStringList Transcript() { return services.dialogs.TakeTranscript(); }
};

// Catches the files handed to the desktop.
class DesktopFiles : public QObject
{
    Q_OBJECT

public:
    DesktopFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~DesktopFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.append(url); }
};

// The titles of the visible viewer windows.
QStringList Viewers()
{
    QStringList titles;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QTextBrowser*>(window) && window->isVisible())
            titles.append(window->windowTitle());
    }
    return titles;
}

} // namespace

// The course map over a tree widget: filling, growing on demand, finding, marking.
class TestCourseMap : public QObject
{
    Q_OBJECT

private slots:
    void emptyCollectionGivesEmptyTree();
    void fillShowsObjectsInOrderAndForgetsLabfiles();
    void duplicateObjectKeepsTheNodesSoFar();
    void findingATaskFillsItsTopLevelSkill_data();
    void findingATaskFillsItsTopLevelSkill();
    void findingMakesThePathFromTheCourse();
    void objectOutsideTheMapIsReportedAtTheCourse();
    void keysLapseWithTheirNodes();
    void nodeObjectGivesBackEveryKind();
    void unmarkingATaskUpdatesItsAncestors();
    void labfilesAreAddedOnce();
    void markingALabfileLeavesItsTask();
    void checkBoxesStandAtMultiplesOfTheIndentation();
    void theMapBelongsToItsTree();
    void documentsOpenInTheViewerOrOnTheDesktop();
    void nodesAreReadWithTheirState();
    void enterOpensANodeAndSpaceClicksItsBox();
};

void TestCourseMap::emptyCollectionGivesEmptyTree()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::View, {c.Object(2, 10)}));
    QVERIFY(c.map.FillMap(MapMode::View, {}));
    QCOMPARE(c.tree.topLevelItemCount(), 0);
    QCOMPARE(c.Transcript(), QStringList());
}

void TestCourseMap::fillShowsObjectsInOrderAndForgetsLabfiles()
{
    MapCase c;
    Labfile* labfile = nullptr;
    QVERIFY(c.course->AddLabfile(*c.course->Datafiles.Item(QStringLiteral("5")),
                                 *static_cast<Task*>(c.Object(4, 1001)), labfile));
    c.Object(3, 101)->InitDone(true, QString());
    c.Object(3, 101)->Score = 50;
    QVERIFY(c.map.FillMap(MapMode::View, {c.Object(3, 101), c.Object(2, 10), c.Object(4, 1000)}));
    QCOMPARE(Outline(c.tree), QStringLiteral("101s[9],10g[4],1000t[10]"));
    QCOMPARE(c.tree.topLevelItem(2)->text(0), QStringLiteral("Task 3 - Third"));
    QCOMPARE(c.tree.iconSize(), QSize(26, 18));
    QCOMPARE(c.course->Labfiles.Count(), 0);
    QVERIFY(c.map.FillMap(MapMode::Edit, {c.Object(3, 101)}));
    QCOMPARE(Outline(c.tree), QStringLiteral("101s[21]"));
    QCOMPARE(c.tree.iconSize(), QSize(39, 18));
}

void TestCourseMap::duplicateObjectKeepsTheNodesSoFar()
{
    MapCase c;
    QVERIFY(!c.map.FillMap(MapMode::View,
                           {c.Object(2, 10), c.Object(3, 100), c.Object(2, 10), c.Object(2, 11)}));
    QCOMPARE(Outline(c.tree), QStringLiteral("10g[4],100s[7]"));
    QCOMPARE(c.Transcript(),
             QStringList{QStringLiteral("Debug|Debug Error|Error 3022: Can't have duplicate key; "
                                        "index changes were unsuccessful.\r\nMap node 10g")});
}

void TestCourseMap::findingATaskFillsItsTopLevelSkill_data()
{
    QTest::addColumn<bool>("workbooks");
    QTest::addColumn<QString>("outline");
    QTest::newRow("tasks only") << false << "100s[7](1001t[10],1002t[10],1000t[10])";
    QTest::newRow("workbooks first") << true << "100s[7](2w[14],1001t[10],1002t[10],1000t[10])";
}

void TestCourseMap::findingATaskFillsItsTopLevelSkill()
{
    QFETCH(bool, workbooks);
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::View, {c.Object(3, 100)}));
    QTreeWidgetItem* node = c.Find(c.Object(4, 1000), MapMode::View, workbooks);
    QVERIFY(node);
    QCOMPARE(node->text(0), QStringLiteral("Task 3 - Third"));
    QCOMPARE(node->parent(), c.tree.topLevelItem(0));
    QVERIFY(c.tree.topLevelItem(0)->isExpanded());
    QTEST(Outline(c.tree), "outline");
    // Found again without adding anything.
    QCOMPARE(c.Find(c.Object(4, 1000), MapMode::View, workbooks), node);
    QTEST(Outline(c.tree), "outline");
    QCOMPARE(c.Transcript(), QStringList());
}

void TestCourseMap::findingMakesThePathFromTheCourse()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::View, {c.course}));
    QVERIFY(c.Find(c.Object(4, 1010)));
    QCOMPARE(Outline(c.tree), QStringLiteral("1c[1](10g[4](100s[7],101s[7](1010t[10])),11g[4])"));
}

void TestCourseMap::objectOutsideTheMapIsReportedAtTheCourse()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::View, {c.Object(3, 100)}));
    QCOMPARE(c.Find(c.Object(4, 1010)), nullptr);
    QCOMPARE(Outline(c.tree), QStringLiteral("100s[7]"));
    QCOMPARE(c.Transcript(),
             QStringList{QStringLiteral(
                 "Debug|Debug Message|Should not be possible to not find course node.")});
}

void TestCourseMap::keysLapseWithTheirNodes()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::View, {c.Object(3, 100)}));
    QVERIFY(c.Find(c.Object(4, 1001)));
    // A new fill forgets the old nodes; the task is not below the new top.
    QVERIFY(c.map.FillMap(MapMode::View, {c.Object(3, 101)}));
    QCOMPARE(c.map.NodeOfKey(QStringLiteral("1001t")), nullptr);
    QCOMPARE(c.Find(c.Object(4, 1001)), nullptr);
    c.Transcript();
    // Nodes removed by the window itself lapse as well; the rest are still found.
    QVERIFY(c.map.FillMap(MapMode::View, {c.Object(3, 100), c.Object(3, 101)}));
    QTreeWidgetItem* task = c.Find(c.Object(4, 1010));
    QVERIFY(task);
    QVERIFY(c.Find(c.Object(4, 1001))); // below the node about to go
    delete c.tree.takeTopLevelItem(0);
    QCOMPARE(c.map.NodeOfKey(QStringLiteral("100s")), nullptr);
    QCOMPARE(c.map.NodeOfKey(QStringLiteral("1001t")), nullptr);
    QCOMPARE(c.map.NodeOfKey(QStringLiteral("1010t")), task);
    c.tree.clear();
    QCOMPARE(c.map.NodeOfKey(QStringLiteral("101s")), nullptr);
    QCOMPARE(c.Transcript(), QStringList());
}

void TestCourseMap::nodeObjectGivesBackEveryKind()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::Edit, {c.course}));
    auto* task = static_cast<Task*>(c.Object(4, 1001));
    QTreeWidgetItem* taskNode = c.Find(task, MapMode::Edit, true, true);
    QVERIFY(taskNode);
    c.map.AddChildNodes(taskNode, task, MapMode::Edit, true, true);
    QTreeWidgetItem* labfileNode = c.map.NodeOfKey(QStringLiteral("6121l"));
    QVERIFY(labfileNode);
    QCOMPARE(labfileNode->text(0), QStringLiteral("notes.txt"));
    const QList<TreeItem*> objects = {c.course,
                                      c.Object(2, 10),
                                      c.Object(3, 100),
                                      task,
                                      c.course->Labfiles.Item(QStringLiteral("6121")),
                                      c.course->AllWorkbooks.Item(QStringLiteral("1")),
                                      c.course->AllWorkbooks.Item(QStringLiteral("2"))};
    for (TreeItem* object : objects) {
        QVERIFY(object);
        QTreeWidgetItem* node = c.map.NodeOfKey(NodeKey(*object));
        QVERIFY2(node, qPrintable(NodeKey(*object)));
        QCOMPARE(CourseMap::NodeObject(node), object);
    }
    QCOMPARE(CourseMap::NodeObject(nullptr), nullptr);
}

// A screen reader reads the node's text and what its picture shows, and follows a change.
void TestCourseMap::nodesAreReadWithTheirState()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::Edit, {c.course}));
    QTreeWidgetItem* taskNode = c.Find(c.Object(4, 1001), MapMode::Edit);
    QVERIFY(taskNode);
    QCOMPARE(c.tree.accessibleName(), QStringLiteral("Course map"));
    QCOMPARE(taskNode->data(0, Qt::AccessibleTextRole).toString(),
             taskNode->text(0) + QStringLiteral(", to do, not checked"));
    c.map.MarkToDo(taskNode, c.Object(4, 1001), true, MapMode::Edit);
    QCOMPARE(taskNode->data(0, Qt::AccessibleTextRole).toString(),
             taskNode->text(0) + QStringLiteral(", to do, checked"));
    QCOMPARE(taskNode->parent()->data(0, Qt::AccessibleTextRole).toString(),
             taskNode->parent()->text(0) + QStringLiteral(", to do, partly checked"));

    QVERIFY(c.map.FillMap(MapMode::View, {c.course}));
    QCOMPARE(c.tree.topLevelItem(0)->data(0, Qt::AccessibleTextRole).toString(),
             c.course->Name + QStringLiteral(", to do"));
}

// Enter on the current node does what a double click does; Space clicks its check box.
void TestCourseMap::enterOpensANodeAndSpaceClicksItsBox()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::Edit, {c.course}));
    MapClicks clicks(&c.tree);
    QList<QTreeWidgetItem*> opened;
    QList<QTreeWidgetItem*> clicked;
    QObject::connect(&c.tree, &QTreeWidget::itemDoubleClicked,
                     [&opened](QTreeWidgetItem* node) { opened.append(node); });
    QObject::connect(&clicks, &MapClicks::NodeClicked,
                     [&clicked](QTreeWidgetItem* node) { clicked.append(node); });
    QTreeWidgetItem* top = c.tree.topLevelItem(0);
    c.tree.setCurrentItem(top);
    clicked.clear();
    QTest::keyClick(&c.tree, Qt::Key_Return);
    QCOMPARE(opened, QList<QTreeWidgetItem*>({top}));
    QTest::keyClick(&c.tree, Qt::Key_Space);
    QCOMPARE(clicked, QList<QTreeWidgetItem*>({top}));
    QVERIFY(clicks.Toggles(0));
}

void TestCourseMap::unmarkingATaskUpdatesItsAncestors()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::Edit, {c.course}));
    QTreeWidgetItem* taskNode = c.Find(c.Object(4, 1001), MapMode::Edit);
    QTreeWidgetItem* goalNode = c.map.NodeOfKey(QStringLiteral("10g"));
    QVERIFY(taskNode && goalNode);
    c.map.MarkToDo(goalNode, c.Object(2, 10), true, MapMode::Edit);
    QCOMPARE(Outline(c.tree),
             QStringLiteral("1c[7](10g[13](100s[22](1001t[32],1002t[32],1000t[32]),101s[22]),"
                            "11g[10])"));
    c.map.MarkToDo(taskNode, c.Object(4, 1001), false, MapMode::Edit);
    QCOMPARE(Outline(c.tree),
             QStringLiteral("1c[7](10g[16](100s[25](1001t[28],1002t[32],1000t[32]),101s[22]),"
                            "11g[10])"));
    QCOMPARE(c.Transcript(), QStringList());
}

void TestCourseMap::labfilesAreAddedOnce()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::Edit, {c.Object(3, 100)}));
    auto* task = static_cast<Task*>(c.Object(4, 1001));
    task->ToDo = 1;
    QTreeWidgetItem* taskNode = c.Find(task, MapMode::Edit, false, true);
    QVERIFY(taskNode);
    // Finding the task filled its skill; the task's own labfiles come with a double-click.
    QCOMPARE(taskNode->childCount(), 0);
    for (int click = 0; click < 2; ++click)
        c.map.AddChildNodes(taskNode, task, MapMode::Edit, false, true);
    QCOMPARE(Outline(c.tree), QStringLiteral("100s[19](1001t[32](6121l[38]),1002t[28],1000t[28])"));
    QVERIFY(taskNode->isExpanded());
    QCOMPARE(c.course->Labfiles.Count(), 1);
    QCOMPARE(c.Transcript(), QStringList());
}

void TestCourseMap::markingALabfileLeavesItsTask()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::Edit, {c.Object(3, 100)}));
    auto* task = static_cast<Task*>(c.Object(4, 1001));
    QTreeWidgetItem* taskNode = c.Find(task, MapMode::Edit);
    c.map.AddChildNodes(taskNode, task, MapMode::Edit, false, true);
    QTreeWidgetItem* labfileNode = taskNode->child(0);
    TreeItem* labfile = CourseMap::NodeObject(labfileNode);
    QVERIFY(labfile);
    c.map.MarkToDo(labfileNode, labfile, true, MapMode::Edit);
    QCOMPARE(static_cast<Labfile*>(labfile)->ToDo, 1);
    QCOMPARE(task->ToDo, 0);
    QCOMPARE(Outline(c.tree), QStringLiteral("100s[19](1001t[28](6121l[38]),1002t[28],1000t[28])"));
}

void TestCourseMap::checkBoxesStandAtMultiplesOfTheIndentation()
{
    MapCase c;
    QVERIFY(c.map.FillMap(MapMode::Edit, {c.course}));
    auto* task = static_cast<Task*>(c.Object(4, 1001));
    QTreeWidgetItem* taskNode = c.Find(task, MapMode::Edit);
    c.map.AddChildNodes(taskNode, task, MapMode::Edit, false, true);
    const QList<QTreeWidgetItem*> nodes = {
        c.tree.topLevelItem(0), c.map.NodeOfKey(QStringLiteral("10g")),
        c.map.NodeOfKey(QStringLiteral("100s")), taskNode, taskNode->child(0)};
    c.tree.resize(420, 320);
    c.tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.tree));
    const QImage shown = c.tree.viewport()->grab().toImage();
    for (int depth = 0; depth < nodes.size(); ++depth) {
        QTreeWidgetItem* node = nodes.at(depth);
        QCOMPARE(Depth(node), depth);
        const QRect row = c.tree.visualItemRect(node);
        QCOMPARE(row.left(), 42 * depth);
        // The box's left and right edges are drawn at 42 d and 42 d + 12.
        const int y = row.center().y();
        QCOMPARE(shown.pixel(42 * depth, y), MapPictures::CheckBoxBorder);
        QCOMPARE(shown.pixel(42 * depth + 12, y), MapPictures::CheckBoxBorder);
    }
}

void TestCourseMap::theMapBelongsToItsTree()
{
    QTreeWidget tree;
    CourseMap& map = CourseMap::Of(&tree);
    QCOMPARE(&CourseMap::Of(&tree), &map);
    QCOMPARE(map.parent(), &tree);
    QCOMPARE(tree.indentation(), 42);
    QVERIFY(!tree.rootIsDecorated());
}

void TestCourseMap::documentsOpenInTheViewerOrOnTheDesktop()
{
    MapCase c;
    DesktopFiles desktop;
    c.services.globals.LabsPath = c.services.Dir() + QStringLiteral("/labs");
    CourseFixture::WriteFile(c.services.globals.LabsPath + QStringLiteral("/Task001/Lab.htm"),
                             "<html><head><title>First lab</title></head><body>Lab</body></html>");
    CourseFixture::WriteFile(c.services.globals.LabsPath + QStringLiteral("/keys.pdf"), "%PDF");
    c.Object(3, 100);
    Workbook* keys = c.course->AllWorkbooks.Item(QStringLiteral("2"));
    keys->Init(keys->Parent, keys->ID, keys->Name, QStringLiteral("keys.pdf"));
    c.map.OpenObjectFile(c.Object(4, 1002)); // no document: nothing happens
    c.map.OpenObjectFile(c.Object(4, 1001));
    QCOMPARE(Viewers(), QStringList{QStringLiteral("First lab")});
    c.map.OpenObjectFile(keys);
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(keys->File())});
    QCOMPARE(Viewers(), QStringList{QStringLiteral("First lab")});
    c.map.OpenObjectFile(c.Object(4, 1000)); // Task003/Lab.htm is not there
    QCOMPARE(c.Transcript(),
             QStringList{QStringLiteral("Debug|Debug Error|Error 53: File not found\r\n") +
                         static_cast<Task*>(c.Object(4, 1000))->File()});
}

QTEST_MAIN(TestCourseMap)
#include "tst_CourseMap.moc"
