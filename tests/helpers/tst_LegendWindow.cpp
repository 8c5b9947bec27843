#include "LegendTexts.h"
#include "LegendWindow.h"
#include "workspace/MapImages.h"
#include "workspace/MapPictures.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

// The legend window on the offscreen platform: one row per picture of the mode's list.
class TestLegendWindow : public QObject
{
    Q_OBJECT

private slots:
    void mapModesChooseTheirPictures_data();
    void mapModesChooseTheirPictures();
    void rowsExplainEveryPicture_data();
    void rowsExplainEveryPicture();
    void switchingListsRefillsTheRows();
    void closingHidesTheWindow();
};

void TestLegendWindow::mapModesChooseTheirPictures_data()
{
    QTest::addColumn<int>("mapMode");
    QTest::addColumn<int>("imageMode"); // -1: no pictures for that mode
    QTest::newRow("browse course") << 1 << int(MapMode::View);
    QTest::newRow("edit syllabus") << 2 << int(MapMode::Edit);
    QTest::newRow("view syllabus") << 3 << int(MapMode::View);
    QTest::newRow("reset") << 4 << int(MapMode::Edit);
    QTest::newRow("0") << 0 << -1;
    QTest::newRow("5") << 5 << -1;
}

void TestLegendWindow::mapModesChooseTheirPictures()
{
    QFETCH(int, mapMode);
    QFETCH(int, imageMode);
    QCOMPARE(LegendImageMode(mapMode).value_or(-1), imageMode);
}

void TestLegendWindow::rowsExplainEveryPicture_data()
{
    QTest::addColumn<int>("imageMode");
    QTest::addColumn<int>("rows");
    QTest::newRow("view") << int(MapMode::View) << 14;
    QTest::newRow("edit") << int(MapMode::Edit) << 38;
}

void TestLegendWindow::rowsExplainEveryPicture()
{
    QFETCH(int, imageMode);
    QFETCH(int, rows);
    LegendWindow window;
    window.ShowPictures(imageMode);
    QVERIFY(window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Symbol Legend"));
    QCOMPARE(window.windowType(), Qt::Tool);
    QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("heading"))->text(),
             LegendHeading(imageMode));
    const auto* list = window.findChild<QListWidget*>(QStringLiteral("rows"));
    QCOMPARE(list->count(), rows);
    QCOMPARE(list->iconSize(), MapPictures::Shared().Size(imageMode));
    for (int row = 0; row < rows; ++row) {
        const QListWidgetItem* item = list->item(row);
        QCOMPARE(item->text(), LegendText(imageMode, row + 1));
        QVERIFY2(!item->icon().isNull(), qPrintable(item->text()));
    }
}

void TestLegendWindow::switchingListsRefillsTheRows()
{
    LegendWindow window;
    window.ShowPictures(MapMode::Edit);
    window.ShowPictures(MapMode::View);
    const auto* list = window.findChild<QListWidget*>(QStringLiteral("rows"));
    QCOMPARE(list->count(), 14);
    QCOMPARE(list->item(0)->text(), LegendText(MapMode::View, 1));
    QCOMPARE(window.ImageMode(), int(MapMode::View));
}

// The window manager's close button only hides the legend; it stays ready to be shown again.
void TestLegendWindow::closingHidesTheWindow()
{
    LegendWindow window;
    window.ShowPictures(MapMode::View);
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    window.ShowPictures(MapMode::View);
    QVERIFY(window.isVisible());
}

QTEST_MAIN(TestLegendWindow)
#include "tst_LegendWindow.moc"
