#include "LegendTexts.h"
#include "workspace/MapImages.h"
#include "workspace/RoadmapLegend.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <csignal>

namespace {

const QString ProgramDir = QStringLiteral(KORILO_PROGRAM_DIR);
constexpr int GenerousMs = 20000;

QDBusConnectionInterface* Bus()
{
    return QDBusConnection::sessionBus().interface();
}

bool LegendRuns()
{
    return Bus()->isServiceRegistered(QString(RoadmapLegend::ServiceName)).value();
}

uint LegendPid()
{
    return Bus()->servicePid(QString(RoadmapLegend::ServiceName)).value();
}

// Ends a running legend and waits until the bus has seen it go.
bool StopLegend()
{
    QDBusServiceWatcher watcher(QString(RoadmapLegend::ServiceName), QDBusConnection::sessionBus(),
                                QDBusServiceWatcher::WatchForUnregistration);
    QSignalSpy gone(&watcher, &QDBusServiceWatcher::serviceUnregistered);
    if (!LegendRuns())
        return true;
    const uint pid = LegendPid();
    if (pid == 0 || ::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    return !gone.isEmpty() || gone.wait(GenerousMs);
}

} // namespace

// The Roadmap's legend client against the real helper program, on the private session bus the
// test runs on.
class TestRoadmapLegend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void textSaysWhatEachPictureMeans_data();
    void textSaysWhatEachPictureMeans();
    void everyPictureHasItsOwnText_data();
    void everyPictureHasItsOwnText();
    void createFailsWithoutTheHelper();
    void openingStartsTheHelperOnce();
    void showAndHide_data();
    void showAndHide();
    void showRefusesOtherModes_data();
    void showRefusesOtherModes();
    void secondHelperLeavesAtOnce();
    void helperLeavesWithItsCaller();

private:
    void EnsureLegendRuns();
};

void TestRoadmapLegend::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QSKIP("No session bus: run this test under dbus-run-session, as CTest does.");
    QVERIFY(StopLegend());
}

void TestRoadmapLegend::cleanupTestCase()
{
    if (QDBusConnection::sessionBus().isConnected())
        QVERIFY(StopLegend());
}

void TestRoadmapLegend::EnsureLegendRuns()
{
    RoadmapLegend legend;
    QCOMPARE(OpenLegend(legend, ProgramDir), 0);
}

void TestRoadmapLegend::textSaysWhatEachPictureMeans_data()
{
    QTest::addColumn<int>("imageMode");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    const int view = MapMode::View;
    const int edit = MapMode::Edit;
    QTest::newRow("view 1") << view << 1 << QStringLiteral("Course not done");
    QTest::newRow("view 6") << view << 6 << QStringLiteral("Goal done below your passing score");
    QTest::newRow("view 8") << view << 8
                            << QStringLiteral("Skill done at or above your passing score");
    QTest::newRow("view 11") << view << 11 << QStringLiteral("Task done and passed");
    QTest::newRow("view 13") << view << 13 << QStringLiteral("Task skipped");
    QTest::newRow("view 14") << view << 14 << QStringLiteral("Workbook (double-click to open it)");
    QTest::newRow("view 15") << view << 15 << QString();
    QTest::newRow("edit 0") << edit << 0 << QString();
    QTest::newRow("edit 1") << edit << 1 << QStringLiteral("Course not marked, not done");
    QTest::newRow("edit 9") << edit << 9
                            << QStringLiteral(
                                   "Course partly marked, done below your passing score");
    QTest::newRow("edit 10") << edit << 10 << QStringLiteral("Goal not marked, not done");
    QTest::newRow("edit 24") << edit << 24
                             << QStringLiteral("Skill marked, done below your passing score");
    QTest::newRow("edit 25") << edit << 25 << QStringLiteral("Skill partly marked, not done");
    QTest::newRow("edit 28") << edit << 28 << QStringLiteral("Task not marked, not done");
    QTest::newRow("edit 31") << edit << 31 << QStringLiteral("Task not marked, skipped");
    QTest::newRow("edit 33") << edit << 33 << QStringLiteral("Task marked, done and passed");
    QTest::newRow("edit 35") << edit << 35 << QStringLiteral("Task marked, skipped");
    QTest::newRow("edit 36") << edit << 36
                             << QStringLiteral("Workbook (no check box: it cannot be marked)");
    QTest::newRow("edit 37") << edit << 37
                             << QStringLiteral(
                                    "Lab file not marked: its file will not be restored");
    QTest::newRow("edit 38") << edit << 38
                             << QStringLiteral("Lab file marked: this lab file will be restored");
    QTest::newRow("edit 39") << edit << 39 << QString();
    QTest::newRow("other list") << 2 << 1 << QString();
}

void TestRoadmapLegend::textSaysWhatEachPictureMeans()
{
    QFETCH(int, imageMode);
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(LegendText(imageMode, index), text);
}

void TestRoadmapLegend::everyPictureHasItsOwnText_data()
{
    QTest::addColumn<int>("imageMode");
    QTest::addColumn<int>("count");
    QTest::newRow("view") << int(MapMode::View) << 14;
    QTest::newRow("edit") << int(MapMode::Edit) << 38;
}

// No two pictures may be explained alike, or the legend could not tell them apart.
void TestRoadmapLegend::everyPictureHasItsOwnText()
{
    QFETCH(int, imageMode);
    QFETCH(int, count);
    QSet<QString> texts;
    for (int index = 1; index <= count; ++index) {
        const QString text = LegendText(imageMode, index);
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(index)));
        texts.insert(text);
    }
    QCOMPARE(texts.size(), count);
}

void TestRoadmapLegend::createFailsWithoutTheHelper()
{
    QVERIFY(StopLegend());
    const RoadmapLegend legend;
    QCOMPARE(legend.Create(), RoadmapLegend::CannotCreateObject);
    QVERIFY(!legend.Show(1));
    QVERIFY(!legend.Hide());
    QVERIFY(!legend.Visible());
}

void TestRoadmapLegend::openingStartsTheHelperOnce()
{
    QVERIFY(StopLegend());
    RoadmapLegend legend;
    QCOMPARE(OpenLegend(legend, ProgramDir), 0);
    QCOMPARE(legend.Create(), 0);
    const uint pid = LegendPid();
    QVERIFY(pid != 0);
    QCOMPARE(OpenLegend(legend, ProgramDir), 0);
    QCOMPARE(LegendPid(), pid);
}

void TestRoadmapLegend::showAndHide_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("browse course") << 1;
    QTest::newRow("edit syllabus") << 2;
    QTest::newRow("view syllabus") << 3;
    QTest::newRow("reset") << 4;
}

void TestRoadmapLegend::showAndHide()
{
    QFETCH(int, mode);
    EnsureLegendRuns();
    const RoadmapLegend legend;
    QVERIFY(legend.Show(mode));
    QVERIFY(legend.Visible());
    QVERIFY(legend.Hide());
    QVERIFY(!legend.Visible());
}

void TestRoadmapLegend::showRefusesOtherModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("9") << 9;
    QTest::newRow("-1") << -1;
}

void TestRoadmapLegend::showRefusesOtherModes()
{
    QFETCH(int, mode);
    EnsureLegendRuns();
    const RoadmapLegend legend;
    QVERIFY(legend.Hide());
    QVERIFY(!legend.Show(mode));
    QVERIFY(!legend.Visible());
    QCOMPARE(legend.Create(), 0);
}

void TestRoadmapLegend::secondHelperLeavesAtOnce()
{
    EnsureLegendRuns();
    const uint pid = LegendPid();
    QProcess second;
    second.start(ProgramDir + QStringLiteral("/ZoRevodu"), {});
    QVERIFY2(second.waitForFinished(GenerousMs), qPrintable(second.errorString()));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(LegendPid(), pid);
}

// The Roadmap's connection stands in for korilon: when it leaves the bus, so does the legend.
void TestRoadmapLegend::helperLeavesWithItsCaller()
{
    EnsureLegendRuns();
    const QString roadmapName = QStringLiteral("roadmap");
    {
        const RoadmapLegend legend(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, roadmapName));
        QVERIFY(legend.Show(1));
    }
    QDBusServiceWatcher watcher(QString(RoadmapLegend::ServiceName), QDBusConnection::sessionBus(),
                                QDBusServiceWatcher::WatchForUnregistration);
    QSignalSpy gone(&watcher, &QDBusServiceWatcher::serviceUnregistered);
    QVERIFY(LegendRuns());
    QDBusConnection::disconnectFromBus(roadmapName);
    QVERIFY(gone.wait(GenerousMs));
    QVERIFY(!LegendRuns());
}

QTEST_MAIN(TestRoadmapLegend)
#include "tst_RoadmapLegend.moc"
