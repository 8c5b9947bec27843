#include "session/Splash.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

// The splash window's picture: the course's own, else the program's, which fills the window.
class TestSplash : public QObject
{
    Q_OBJECT

private slots:
    void picture_data();
    void picture();
};

void TestSplash::picture_data()
{
    QTest::addColumn<bool>("coursePicture");
    QTest::newRow("built-in") << false;
    QTest::newRow("course's own") << true;
}

void TestSplash::picture()
{
    QFETCH(bool, coursePicture);
    QTemporaryDir course;
    const QString file = course.filePath(QStringLiteral("splash.png"));
    if (coursePicture) {
        QImage own(200, 120, QImage::Format_RGB32);
        own.fill(Qt::red);
        QVERIFY(own.save(file));
    }
    Splash splash(course.path(), false);
    const auto* image = splash.findChild<QLabel*>(QStringLiteral("SplashImage"));
    QVERIFY(image);
    const QSize expected = coursePicture ? QSize(200, 120) : QSize(319, 262);
    QCOMPARE(image->pixmap().size(), expected);
    QCOMPARE(splash.size(), expected);
    QCOMPARE(splash.PictureFile(), coursePicture ? file : QString());
    if (!coursePicture) // the gradient's sky at the top, not an empty picture
        QCOMPARE(image->pixmap().toImage().pixelColor(2, 2).blue() > 100, true);
}

QTEST_MAIN(TestSplash)
#include "tst_Splash.moc"
