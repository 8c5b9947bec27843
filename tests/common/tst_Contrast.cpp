#include "RollbookColours.h"
#include "common/ProgramColours.h"

#include <QTest>
#include <cmath>

Q_DECLARE_METATYPE(RgbColour)

namespace {

// WCAG 2: the relative luminance of an sRGB colour.
double Luminance(int red, int green, int blue)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(red) + 0.7152 * linear(green) + 0.0722 * linear(blue);
}

double Contrast(const RgbColour& a, const RgbColour& b)
{
    const double first = Luminance(a.red, a.green, a.blue);
    const double second = Luminance(b.red, b.green, b.blue);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

RgbColour Rgb(const RollbookRgb& rgb)
{
    return {rgb.red, rgb.green, rgb.blue};
}

// WCAG 2 AA: 4.5:1 for text, 3:1 for large text.
double Threshold(bool largeText)
{
    return largeText ? 3.0 : 4.5;
}

} // namespace

// Every text colour either program sets, against the background it is read on.
class TestContrast : public QObject
{
    Q_OBJECT

private slots:
    void contrastIsMeasuredAsWcagDoes_data();
    void contrastIsMeasuredAsWcagDoes();
    void everyColourPairIsReadable_data();
    void everyColourPairIsReadable();
};

void TestContrast::contrastIsMeasuredAsWcagDoes_data()
{
    QTest::addColumn<RgbColour>("text");
    QTest::addColumn<RgbColour>("background");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << RgbColour{0, 0, 0} << RgbColour{255, 255, 255} << 21.0;
    QTest::newRow("white on white") << RgbColour{255, 255, 255} << RgbColour{255, 255, 255} << 1.0;
    QTest::newRow("#767676 on white, the lightest grey that passes")
        << RgbColour{0x76, 0x76, 0x76} << RgbColour{255, 255, 255} << 4.54;
    // What the question windows showed before: far below the threshold.
    QTest::newRow("the old \"Skipped\" yellow")
        << RgbColour{0xFF, 0xFF, 0x00} << RgbColour{0xEC, 0xEC, 0xEC} << 1.10;
    QTest::newRow("the old greyed-out chosen answer")
        << RgbColour{0xBE, 0xBE, 0xBE} << RgbColour{0xDB, 0xDB, 0xDB} << 1.34;
}

void TestContrast::contrastIsMeasuredAsWcagDoes()
{
    QFETCH(RgbColour, text);
    QFETCH(RgbColour, background);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(Contrast(text, background) - ratio) < 0.01,
             qPrintable(QString::number(Contrast(text, background))));
    QCOMPARE(Contrast(background, text), Contrast(text, background));
}

void TestContrast::everyColourPairIsReadable_data()
{
    QTest::addColumn<RgbColour>("text");
    QTest::addColumn<RgbColour>("background");
    QTest::addColumn<bool>("largeText");
    for (const ColourPair& pair : ProgramColours::All)
        QTest::addRow("korilon: %s", pair.name) << pair.text << pair.background << pair.largeText;
    for (const RollbookColourPair& pair : RollbookColours::All)
        QTest::addRow("rollbook: %s", pair.name)
            << Rgb(pair.text) << Rgb(pair.background) << pair.largeText;
    // The product picture's sky runs from one colour to the other behind the same texts.
    for (const RollbookColourPair& pair :
         {RollbookColours::PictureTitle, RollbookColours::PictureSubtitle})
        QTest::addRow("rollbook: %s, upper sky", pair.name)
            << Rgb(pair.text) << Rgb(RollbookColours::SkyTop) << pair.largeText;
}

void TestContrast::everyColourPairIsReadable()
{
    QFETCH(RgbColour, text);
    QFETCH(RgbColour, background);
    QFETCH(bool, largeText);
    const double ratio = Contrast(text, background);
    QVERIFY2(
        ratio >= Threshold(largeText),
        qPrintable(
            QStringLiteral("%1:1, below %2:1").arg(ratio, 0, 'f', 2).arg(Threshold(largeText))));
}

QTEST_GUILESS_MAIN(TestContrast)
#include "tst_Contrast.moc"
