#include "workspace/MapImages.h"
#include "workspace/MapPictures.h"
#include "workspace/SvgPicture.h"
#include "workspace/ToolbarPictures.h"

#include <QTest>

namespace {

QImage Part(const QImage& picture, int left, int width)
{
    return picture.copy(QRect(left, 0, width, MapPictures::Height))
        .convertToFormat(QImage::Format_ARGB32);
}

QImage CheckBoxOf(const QImage& editPicture)
{
    return Part(editPicture, 0, MapPictures::CheckBoxWidth);
}

// The view picture an edit picture shows after its check box, by the map's numbering.
int ViewPictureOf(int editIndex)
{
    if (editIndex <= 27)
        return (editIndex - 1) / 9 * 3 + (editIndex - 1) % 3 + 1;
    if (editIndex <= 35)
        return 10 + (editIndex - 28) % 4;
    return 14;
}

} // namespace

// The map's two picture lists and the application bar's tool pictures.
class TestMapPictures : public QObject
{
    Q_OBJECT

private slots:
    void listsHaveTheirCountsAndWidths();
    void editPicturesShowTheViewPictureAfterTheCheckBox();
    void checkBoxStatesDiffer();
    void toolbarPictures();
    void toolbarPicturesDrawnAtBuildMatchTheirDrawings_data();
    void toolbarPicturesDrawnAtBuildMatchTheirDrawings();
};

void TestMapPictures::listsHaveTheirCountsAndWidths()
{
    const MapPictures& pictures = MapPictures::Shared();
    QCOMPARE(pictures.Count(MapMode::View), 14);
    QCOMPARE(pictures.Count(MapMode::Edit), 38);
    for (int mode : {MapMode::View, MapMode::Edit}) {
        const int width = mode == MapMode::View ? 26 : 39;
        QCOMPARE(pictures.Size(mode), QSize(width, MapPictures::Height));
        QCOMPARE(pictures.Icons(mode).size(), pictures.Count(mode));
        for (int index = 1; index <= pictures.Count(mode); ++index) {
            const QImage picture = pictures.Picture(mode, index);
            QVERIFY2(!picture.isNull(), qPrintable(QString::number(index)));
            QCOMPARE(picture.deviceIndependentSize().toSize(), QSize(width, MapPictures::Height));
        }
        QVERIFY(pictures.Picture(mode, 0).isNull());
        QVERIFY(pictures.Picture(mode, pictures.Count(mode) + 1).isNull());
    }
}

void TestMapPictures::editPicturesShowTheViewPictureAfterTheCheckBox()
{
    const MapPictures& pictures = MapPictures::Shared();
    for (int index = 1; index <= 36; ++index) {
        const QImage view =
            Part(pictures.Picture(MapMode::View, ViewPictureOf(index)), 0, MapPictures::ViewWidth);
        const QImage edit = pictures.Picture(MapMode::Edit, index);
        QVERIFY2(Part(edit, MapPictures::CheckBoxWidth, MapPictures::ViewWidth) == view,
                 qPrintable(QString::number(index)));
    }
    // The view pictures differ from one another, so the comparison above means something.
    for (int a = 1; a <= 14; ++a) {
        for (int b = a + 1; b <= 14; ++b)
            QVERIFY(pictures.Picture(MapMode::View, a) != pictures.Picture(MapMode::View, b));
    }
}

void TestMapPictures::checkBoxStatesDiffer()
{
    const MapPictures& pictures = MapPictures::Shared();
    // Course pictures 1, 4 and 7: unmarked, marked, partly, all not done.
    const QImage unmarked = CheckBoxOf(pictures.Picture(MapMode::Edit, 1));
    const QImage marked = CheckBoxOf(pictures.Picture(MapMode::Edit, 4));
    const QImage partly = CheckBoxOf(pictures.Picture(MapMode::Edit, 7));
    QVERIFY(unmarked != marked && marked != partly && unmarked != partly);
    for (int index : {10, 19, 28, 37})
        QCOMPARE(CheckBoxOf(pictures.Picture(MapMode::Edit, index)), unmarked);
    for (int index : {13, 22, 32, 38})
        QCOMPARE(CheckBoxOf(pictures.Picture(MapMode::Edit, index)), marked);
    QCOMPARE(CheckBoxOf(pictures.Picture(MapMode::Edit, 25)), partly);
    // The box's left edge is the picture's first column.
    QCOMPARE(unmarked.pixel(0, MapPictures::Height / 2), MapPictures::CheckBoxBorder);
    QCOMPARE(unmarked.pixel(12, MapPictures::Height / 2), MapPictures::CheckBoxBorder);
    // Workbooks cannot be marked and show no box.
    QCOMPARE(qAlpha(CheckBoxOf(pictures.Picture(MapMode::Edit, 36)).pixel(0, 9)), 0);
}

void TestMapPictures::toolbarPictures()
{
    const QStringList tags = {QStringLiteral("Workshop Menu"), QStringLiteral("Start Tutor"),
                              QStringLiteral("Mark As Done"), QStringLiteral("Mark As Skipped"),
                              QStringLiteral("Stop Tutor")};
    QList<QImage> seen;
    for (const QString& tag : tags) {
        const QImage image = ToolbarPictures::Icon(tag, 24).pixmap(24).toImage();
        QVERIFY2(!image.isNull(), qPrintable(tag));
        QVERIFY2(!seen.contains(image), qPrintable(tag));
        seen.append(image);
    }
    QVERIFY(ToolbarPictures::Icon(QStringLiteral("Unknown"), 24).isNull());
    const QIcon done = ToolbarPictures::Icon(QStringLiteral("Mark As Done"), 24);
    QCOMPARE(done.pixmap(24, QIcon::Disabled).toImage(),
             ToolbarPictures::MarkAsDone(false, 24).pixmap(24).toImage());
    QVERIFY(ToolbarPictures::MarkAsDone(true, 24).pixmap(24).toImage() !=
            ToolbarPictures::MarkAsDone(false, 24).pixmap(24).toImage());
}

void TestMapPictures::toolbarPicturesDrawnAtBuildMatchTheirDrawings_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<int>("pixels");
    const struct
    {
        const char* tag;
        bool enabled;
        const char* drawing;
    } pictures[] = {
        {"Workshop Menu", true, "WorkshopMenu"},    {"Start Tutor", true, "StartTutor"},
        {"Mark As Done", true, "MarkAsDone"},       {"Mark As Done", false, "MarkAsDoneDisabled"},
        {"Mark As Skipped", true, "MarkAsSkipped"}, {"Stop Tutor", true, "StopTutor"},
        {"Symbol Legend", true, "SymbolLegend"},    {"Info Window", true, "InfoWindow"}};
    // The bar's size is drawn when the program is built; 20, the Roadmap's, is not.
    for (int pixels : {KORILO_TOOL_ICON_PIXELS, 20}) {
        for (const auto& picture : pictures)
            QTest::addRow("%s %d", picture.drawing, pixels)
                << QString::fromLatin1(picture.tag) << picture.enabled
                << QString::fromLatin1(picture.drawing) << pixels;
    }
}

void TestMapPictures::toolbarPicturesDrawnAtBuildMatchTheirDrawings()
{
    QFETCH(QString, tag);
    QFETCH(bool, enabled);
    QFETCH(QString, drawing);
    QFETCH(int, pixels);
    const QIcon icon = tag == QLatin1String("Mark As Done")
                           ? ToolbarPictures::MarkAsDone(enabled, pixels)
                           : ToolbarPictures::Icon(tag, pixels);
    const QImage shown = icon.pixmap(pixels).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn =
        RenderSvg(QStringLiteral(":/korilo/Toolbar/") + drawing + QStringLiteral(".svg"),
                  QSize(pixels, pixels))
            .convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!drawn.isNull());
    QCOMPARE(shown, drawn);
}

QTEST_MAIN(TestMapPictures)
#include "tst_MapPictures.moc"
