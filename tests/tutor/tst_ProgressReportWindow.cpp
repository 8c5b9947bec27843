#include "CourseFixture.h"
#include "TestServices.h"
#include "course/Course.h"
#include "session/Session.h"
#include "students/Student.h"
#include "tutor/BarGraph.h"
#include "tutor/DBGraphCorrect.h"
#include "tutor/QtResultsWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

namespace {

QStringList L(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* text : texts)
        list << QString::fromLatin1(text);
    return list;
}

const QStringList Goals = {QStringLiteral("Edit"), QStringLiteral("Empty")};
const QStringList Skills = {QStringLiteral("Open"), QStringLiteral("Save")};
const QStringList OpenTasks = {QStringLiteral("Task 1 - First"), QStringLiteral("Task 2 - Second"),
                               QStringLiteral("Task 3 - Third")};
const QStringList SaveTasks = {QStringLiteral("Task 1 - Only")};
const QStringList PreLabels =
    L({"PreQuestions", "PreAnswered", "PreCorrect", "PreIncorrect", "PreSkipped", "PreScore"});
const QStringList PostLabels =
    L({"Questions", "Answered", "Correct", "Incorrect", "Skipped", "Score"});

template <typename T = QWidget> T* Child(const QWidget& window, const QString& name)
{
    auto* child = window.findChild<T*>(name);
    if (!child)
        qWarning("no control %s", qPrintable(name));
    return child;
}

QStringList Items(const QComboBox& list)
{
    QStringList items;
    for (int n = 0; n < list.count(); ++n)
        items << list.itemText(n);
    return items;
}

QStringList LabelTexts(const QWidget& window, const QStringList& names)
{
    QStringList texts;
    for (const QString& name : names)
        texts << Child<QLabel>(window, name)->text();
    return texts;
}

QBarSeries* Bars(const QChart& chart)
{
    return chart.series().size() == 1 ? qobject_cast<QBarSeries*>(chart.series().first()) : nullptr;
}

// The graph's values: one list per bar set (sure, unsure, correct), one value per test.
QList<QList<qreal>> BarValues(const QChart& chart)
{
    QList<QList<qreal>> values;
    if (QBarSeries* bars = Bars(chart)) {
        for (QBarSet* set : bars->barSets()) {
            QList<qreal> row;
            for (int n = 0; n < set->count(); ++n)
                row << set->at(n);
            values << row;
        }
    }
    return values;
}

QStringList Categories(const QChart& chart)
{
    for (QAbstractAxis* axis : chart.axes(Qt::Horizontal))
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
            return categories->categories();
    return {};
}

// A course with a student, and the tutor's results window over it, recording its step requests.
struct Setup
{
    explicit Setup(const QStringList& journalChanges = {})
        : fixture(t), student(std::make_unique<Student>(appSession())),
          results([this](quint64 window) { steps << window; }, [this] { return student.get(); })
    {
        t.globals.ProgramDir = QStringLiteral(KORILO_PROGRAM_DIR);
        fixture.ChangeJournal(journalChanges);
        course = fixture.Open(t);
        student->PreResults = -1;
        student->PostResults = -1;
    }
    CourseObject* Object(int type, qint32 id) const { return course->GetObject(type, id); }
    DBGraphCorrect& Window() const { return *results.Window(); }
    // The chart the graph module drew; the test fails when there is none.
    QChart& Chart() const
    {
        const BarGraph* graph = Window().Graph();
        auto* chart = graph ? qobject_cast<QChart*>(graph->Chart()) : nullptr;
        if (!chart)
            qFatal("the progress report has no chart");
        return *chart;
    }

    TestServices t;
    CourseFixture fixture;
    std::unique_ptr<Course> course;
    std::unique_ptr<Student> student;
    QList<quint64> steps;
    QtResultsWindow results;
};

} // namespace

// The progress report window: its controls, its picks, its graph and its closing.
class TestProgressReportWindow : public QObject
{
    Q_OBJECT

private slots:
    void openedForATaskShowsItsSkillsTasks();
    void controls();
    void tabs_data();
    void tabs();
    void theLastBoxCannotBeUnchecked();
    void objectWithoutAnswersShowsZeros_data();
    void objectWithoutAnswersShowsZeros();
    void pretestRowInLabelsAndBars();
    void labsCheckedAndPassedAreShown();
    void oneTestGraph_data();
    void oneTestGraph();
    void closingInTutorModeRequestsOneStep_data();
    void closingInTutorModeRequestsOneStep();
    void closeRequestsNothing();
    void nothingToShow();
    void modalReportRequestsNothing();
    void darkPaletteGivesADarkChart();
    void withoutTheGraphModuleTheFiguresStay();
};

void TestProgressReportWindow::openedForATaskShowsItsSkillsTasks()
{
    Setup s;
    QVERIFY(s.results.Show(s.Object(ObjectType::Task, 1000)));
    QVERIFY(s.results.IsUp());
    const DBGraphCorrect& window = s.Window();
    QVERIFY(window.isVisible());
    QVERIFY(!window.isModal());
    QVERIFY(window.TutorMode());
    auto* tabs = Child<QTabBar>(window, QStringLiteral("ResultTabs"));
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("Task"));
    auto* list = Child<QComboBox>(window, QStringLiteral("ObjList"));
    QCOMPARE(Items(*list), OpenTasks);
    QCOMPARE(list->currentText(), QStringLiteral("Task 3 - Third"));
    QVERIFY(!s.results.Snapshot().isNull());
}

void TestProgressReportWindow::controls()
{
    Setup s;
    QVERIFY(s.results.Show(s.course.get()));
    const DBGraphCorrect& window = s.Window();
    QCOMPARE(window.windowTitle(), QStringLiteral("Progress Report"));
    QCOMPARE(window.HelpContext(), 1096);
    auto* tabs = Child<QTabBar>(window, QStringLiteral("ResultTabs"));
    QStringList tabTexts;
    for (int n = 0; n < tabs->count(); ++n)
        tabTexts << tabs->tabText(n);
    QCOMPARE(tabTexts, (L({"Course", "Goal", "Skill", "Task"})));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(Items(*Child<QComboBox>(window, QStringLiteral("ObjList"))),
             QStringList{QStringLiteral("Linux Text")});
    for (const QString& heading : PostLabels) {
        auto* label = Child<QLabel>(window, heading + QStringLiteral("Heading"));
        QCOMPARE(label->text(), heading);
        QVERIFY(label->font().underline());
    }
    QCOMPARE(LabelTexts(window, L({"PreTestTitle", "PostTestTitle", "ProgressTitle"})),
             (L({"PreTest", "PostTest", "Progress"})));
    QVERIFY(Child<QProgressBar>(window, QStringLiteral("Progress")));
    auto* ok = Child<QPushButton>(window, QStringLiteral("OK"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
    QVERIFY(Child<QCheckBox>(window, QStringLiteral("PreResults"))->isChecked());
    QVERIFY(Child<QCheckBox>(window, QStringLiteral("PostResults"))->isChecked());
}

void TestProgressReportWindow::tabs_data()
{
    QTest::addColumn<QList<int>>("picks"); // tab index, then list index, pairs; -1 leaves it
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selection");
    QTest::newRow("skill tab") << QList<int>{2, -1} << 2 << Skills << 0;
    QTest::newRow("goal tab after picking another skill")
        << QList<int>{2, 1, 1, -1} << 1 << Goals << 0;
    QTest::newRow("task tab after picking another skill")
        << QList<int>{2, 1, 3, -1} << 3 << SaveTasks << 0;
    QTest::newRow("skill tab of the goal without skills")
        << QList<int>{1, 1, 2, -1} << 2 << QStringList{} << -1;
}

void TestProgressReportWindow::tabs()
{
    QFETCH(QList<int>, picks);
    Setup s;
    QVERIFY(s.results.Show(s.Object(ObjectType::Task, 1000)));
    auto* tabs = Child<QTabBar>(s.Window(), QStringLiteral("ResultTabs"));
    auto* list = Child<QComboBox>(s.Window(), QStringLiteral("ObjList"));
    for (qsizetype n = 0; n + 1 < picks.size(); n += 2) {
        tabs->setCurrentIndex(picks.at(n));
        if (picks.at(n + 1) >= 0)
            list->setCurrentIndex(picks.at(n + 1));
    }
    QTEST(tabs->currentIndex(), "tab");
    QTEST(Items(*list), "entries");
    QTEST(list->currentIndex(), "selection");
}

void TestProgressReportWindow::theLastBoxCannotBeUnchecked()
{
    Setup s;
    QVERIFY(s.results.Show(s.Object(ObjectType::Task, 1000)));
    const DBGraphCorrect& window = s.Window();
    auto* pre = Child<QCheckBox>(window, QStringLiteral("PreResults"));
    auto* post = Child<QCheckBox>(window, QStringLiteral("PostResults"));

    QTest::mouseClick(post, Qt::LeftButton);
    QVERIFY(pre->isChecked());
    QVERIFY(!post->isChecked());
    QCOMPARE(s.Chart().title(), QStringLiteral("Pre Test Answers"));
    QCOMPARE(Categories(s.Chart()), QStringList{QStringLiteral("PreTest")});

    QTest::mouseClick(pre, Qt::LeftButton);
    QVERIFY(!pre->isChecked());
    QVERIFY(post->isChecked());
    QCOMPARE(s.student->PreResults, qint16(0));
    QCOMPARE(s.student->PostResults, qint16(-1));
    QCOMPARE(s.Chart().title(), QStringLiteral("Post Test Answers"));
    QCOMPARE(Categories(s.Chart()), QStringList{QStringLiteral("PostTest")});

    QTest::mouseClick(pre, Qt::LeftButton);
    QVERIFY(pre->isChecked() && post->isChecked());
    QCOMPARE(s.Chart().title(), QString());
    QCOMPARE(Categories(s.Chart()), (L({"PreTest", "PostTest"})));
}

void TestProgressReportWindow::objectWithoutAnswersShowsZeros_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("pre");
    QTest::addColumn<QStringList>("post");
    const QStringList zeros = L({"0", "0", "0", "0", "0", "0"});
    QTest::newRow("task") << int(ObjectType::Task) << 1001 << 3 << L({"1", "0", "0", "0", "0", "0"})
                          << L({"1", "0", "0", "0", "0", "0"});
    QTest::newRow("goal without skills") << int(ObjectType::Goal) << 11 << 1 << zeros << zeros;
    QTest::newRow("its empty skill level") << int(ObjectType::Goal) << 11 << 2 << zeros << zeros;
}

void TestProgressReportWindow::objectWithoutAnswersShowsZeros()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, tab);
    // The skill shown first has counts, so a value left over would show.
    Setup s({QStringLiteral("UPDATE Skill SET Questions = 3, Answered = 3, Correct = 2, Sure = 1, "
                            "PreAnswered = 2, TasksDone = 2 WHERE ID = 100")});
    QVERIFY(s.results.Show(s.Object(ObjectType::Skill, 100)));
    const DBGraphCorrect& window = s.Window();
    QCOMPARE(LabelTexts(window, PostLabels)[1], QStringLiteral("3"));
    auto* tabs = Child<QTabBar>(window, QStringLiteral("ResultTabs"));
    auto* list = Child<QComboBox>(window, QStringLiteral("ObjList"));
    if (type == ObjectType::Goal) {
        tabs->setCurrentIndex(1);
        list->setCurrentIndex(1);
    } else {
        tabs->setCurrentIndex(3);
        list->setCurrentIndex(0);
    }
    tabs->setCurrentIndex(tab);
    QCOMPARE(s.Window().Report().Current() ? s.Window().Report().Current()->ID : 0,
             tab == 2 ? 0 : id);
    QTEST(LabelTexts(window, PreLabels), "pre");
    QTEST(LabelTexts(window, PostLabels), "post");
    QCOMPARE(Child<QProgressBar>(window, QStringLiteral("Progress"))->value(), 0);
    QCOMPARE(BarValues(s.Chart()), (QList<QList<qreal>>{{0, 0}, {0, 0}, {0, 0}}));
}

void TestProgressReportWindow::labsCheckedAndPassedAreShown()
{
    Setup s({QStringLiteral("INSERT INTO LabCheckRun (RunNumber, TaskID, CheckID, Passed) VALUES "
                            "(1, 1000, 1, 0), (2, 1001, 2, -1)")});
    QVERIFY(s.results.Show(s.Object(ObjectType::Skill, 100)));
    const DBGraphCorrect& window = s.Window();
    QCOMPARE(
        LabelTexts(window, L({"LabsCheckedTitle", "LabsChecked", "LabsPassedTitle", "LabsPassed"})),
        (L({"Labs checked", "2", "passed", "1"})));
}

void TestProgressReportWindow::pretestRowInLabelsAndBars()
{
    Setup s({QStringLiteral("UPDATE Task SET PreAnswered = 4, PreCorrect = 3, PreSure = 2, "
                            "Answered = 4, Correct = 2, Sure = 1, Score = 50, Done = -1 "
                            "WHERE ID = 1000")});
    QVERIFY(s.results.Show(s.Object(ObjectType::Task, 1000)));
    const DBGraphCorrect& window = s.Window();
    QCOMPARE(LabelTexts(window, PreLabels), (L({"2", "4", "3", "1", "0", "75"})));
    QCOMPARE(LabelTexts(window, PostLabels), (L({"2", "4", "2", "2", "0", "50"})));
    QCOMPARE(Child<QProgressBar>(window, QStringLiteral("Progress"))->value(), 100);
    // A screen reader reads each figure with its row and column, and Tab reaches it.
    QStringList read;
    for (const QString& name : PreLabels + PostLabels) {
        auto* figure = Child<QLabel>(window, name);
        QVERIFY(figure->focusPolicy() & Qt::TabFocus);
        read << QAccessible::queryAccessibleInterface(figure)->text(QAccessible::Name);
    }
    QCOMPARE(read, (L({"PreTest, Questions: 2", "PreTest, Answered: 4", "PreTest, Correct: 3",
                       "PreTest, Incorrect: 1", "PreTest, Skipped: 0", "PreTest, Score: 75",
                       "PostTest, Questions: 2", "PostTest, Answered: 4", "PostTest, Correct: 2",
                       "PostTest, Incorrect: 2", "PostTest, Skipped: 0", "PostTest, Score: 50"})));
    QCOMPARE(Child<QProgressBar>(window, QStringLiteral("Progress"))->accessibleName(),
             QStringLiteral("Progress, tasks done: 100%"));
    QChart& chart = s.Chart();
    QBarSeries* bars = Bars(chart);
    QVERIFY(bars);
    QCOMPARE(bars->count(), 3);
    QCOMPARE(bars->barSets().at(0)->label(), QStringLiteral("Correct and sure"));
    QCOMPARE(bars->barSets().at(1)->label(), QStringLiteral("Correct but unsure"));
    QCOMPARE(bars->barSets().at(2)->label(), QStringLiteral("Correct"));
    QCOMPARE(BarValues(chart), (QList<QList<qreal>>{{50, 25}, {25, 25}, {75, 50}}));
    QCOMPARE(Categories(chart), (L({"PreTest", "PostTest"})));
    QVERIFY(chart.legend()->isVisible());
    // What a screen reader reads for the bars.
    const QWidget* view = window.Graph()->View();
    QCOMPARE(view->accessibleName(), QStringLiteral("Answers graph"));
    QCOMPARE(view->accessibleDescription(),
             QStringLiteral("PreTest: correct and sure 50%, correct but unsure 25%, correct 75%; "
                            "PostTest: correct and sure 25%, correct but unsure 25%, correct 50%"));
    const QList<QAbstractAxis*> vertical = chart.axes(Qt::Vertical);
    QCOMPARE(vertical.size(), 1);
    auto* percent = qobject_cast<QValueAxis*>(vertical.first());
    QVERIFY(percent);
    QCOMPARE(percent->min(), 0.0);
    QCOMPARE(percent->max(), 100.0);
}

void TestProgressReportWindow::oneTestGraph_data()
{
    QTest::addColumn<bool>("pre");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<QList<qreal>>>("values");
    QTest::newRow("pretest") << true << QStringLiteral("Pre Test Answers")
                             << QList<QList<qreal>>{{50}, {25}, {75}};
    QTest::newRow("post-test") << false << QStringLiteral("Post Test Answers")
                               << QList<QList<qreal>>{{25}, {25}, {50}};
}

void TestProgressReportWindow::oneTestGraph()
{
    QFETCH(bool, pre);
    Setup s({QStringLiteral("UPDATE Task SET PreAnswered = 4, PreCorrect = 3, PreSure = 2, "
                            "Answered = 4, Correct = 2, Sure = 1 WHERE ID = 1000")});
    s.student->PreResults = pre ? -1 : 0;
    s.student->PostResults = pre ? 0 : -1;
    QVERIFY(s.results.Show(s.Object(ObjectType::Task, 1000)));
    const DBGraphCorrect& window = s.Window();
    QCOMPARE(Child<QCheckBox>(window, QStringLiteral("PreResults"))->isChecked(), pre);
    QCOMPARE(Child<QCheckBox>(window, QStringLiteral("PostResults"))->isChecked(), !pre);
    QTEST(s.Chart().title(), "title");
    QTEST(BarValues(s.Chart()), "values");
}

void TestProgressReportWindow::closingInTutorModeRequestsOneStep_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << QStringLiteral("ok");
    QTest::newRow("close box") << QStringLiteral("close");
    QTest::newRow("Escape") << QStringLiteral("escape");
}

void TestProgressReportWindow::closingInTutorModeRequestsOneStep()
{
    QFETCH(QString, how);
    Setup s;
    QVERIFY(s.results.Show(s.Object(ObjectType::Task, 1000)));
    DBGraphCorrect& window = s.Window();
    const auto id = static_cast<quint64>(window.internalWinId());
    QVERIFY(QWidget::find(WId(id)));
    if (how == QLatin1String("ok"))
        QTest::mouseClick(Child<QPushButton>(window, QStringLiteral("OK")), Qt::LeftButton);
    else if (how == QLatin1String("close"))
        window.close();
    else
        QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(s.steps, QList<quint64>{id});
    QVERIFY(!s.results.IsUp());
    QTRY_VERIFY(QWidget::find(WId(id)) == nullptr);
    QCOMPARE(s.steps.size(), 1);
}

void TestProgressReportWindow::closeRequestsNothing()
{
    Setup s;
    QVERIFY(s.results.Show(s.Object(ObjectType::Task, 1000)));
    const auto id = static_cast<quint64>(s.Window().internalWinId());
    s.results.Close();
    QVERIFY(!s.results.IsUp());
    QVERIFY(QWidget::find(WId(id)) == nullptr);
    QVERIFY(s.results.Snapshot().isNull());
    QVERIFY(s.steps.isEmpty());
}

void TestProgressReportWindow::nothingToShow()
{
    Setup s;
    QVERIFY(!s.results.Show(nullptr));
    QVERIFY(!s.results.IsUp());
    QVERIFY(s.steps.isEmpty());
}

void TestProgressReportWindow::modalReportRequestsNothing()
{
    Setup s;
    bool wasModal = false;
    QStringList entries;
    // Runs inside the modal loop, once the window is up.
    QTimer::singleShot(0, this, [&] {
        auto* window = qobject_cast<DBGraphCorrect*>(QApplication::activeModalWidget());
        QVERIFY(window);
        wasModal = window->isModal() && !window->TutorMode();
        entries = Items(*Child<QComboBox>(*window, QStringLiteral("ObjList")));
        QTest::mouseClick(Child<QPushButton>(*window, QStringLiteral("OK")), Qt::LeftButton);
    });
    QVERIFY(ShowProgressReport(s.course.get(), s.student.get()));
    QVERIFY(wasModal);
    QCOMPARE(entries, QStringList{QStringLiteral("Linux Text")});
    QVERIFY(s.steps.isEmpty());
}

void TestProgressReportWindow::darkPaletteGivesADarkChart()
{
    Setup s;
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    const bool shown = s.results.Show(s.course.get());
    const QChart::ChartTheme theme = shown ? s.Chart().theme() : QChart::ChartThemeLight;
    s.results.Close();
    QApplication::setPalette(before);
    QVERIFY(shown);
    QCOMPARE(theme, QChart::ChartThemeDark);
}

void TestProgressReportWindow::withoutTheGraphModuleTheFiguresStay()
{
    Setup s({QStringLiteral("UPDATE Task SET PreAnswered = 4, PreCorrect = 3, PreSure = 2 "
                            "WHERE ID = 1000")});
    QTemporaryDir empty;
    s.t.globals.ProgramDir = empty.path();
    QVERIFY(s.results.Show(s.Object(ObjectType::Task, 1000)));
    const DBGraphCorrect& window = s.Window();
    QVERIFY(!window.Graph());
    QCOMPARE(LabelTexts(window, PreLabels), (L({"2", "4", "3", "1", "0", "75"})));
    const auto* reason = Child<QLabel>(window, QStringLiteral("GraphUnavailable"));
    QVERIFY(reason);
    QVERIFY2(
        reason->text().startsWith(QStringLiteral("The graph cannot be shown: Module not found: ") +
                                  empty.path() + QStringLiteral("/korilo-graph.so")),
        qPrintable(reason->text()));
}

QTEST_MAIN(TestProgressReportWindow)
#include "tst_ProgressReportWindow.moc"
