#include "common/SessionDisplay.h"

#include <QTest>

// Which Qt platform our own windows take in each kind of desktop session.
class TestSessionDisplay : public QObject
{
    Q_OBJECT

private slots:
    void ownWindowPlatform_data();
    void ownWindowPlatform();
};

void TestSessionDisplay::ownWindowPlatform_data()
{
    QTest::addColumn<QByteArray>("requested");
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<bool>("x");
    QTest::addColumn<QByteArray>("chosen");

    QTest::newRow("Wayland with XWayland") << QByteArray() << true << true << QByteArray("xcb");
    QTest::newRow("Wayland asked for, XWayland there")
        << QByteArray("wayland") << true << true << QByteArray("xcb");
    QTest::newRow("Wayland first in a list")
        << QByteArray("wayland-egl;xcb") << true << true << QByteArray("xcb");
    QTest::newRow("pure Wayland: Qt's choice") << QByteArray() << true << false << QByteArray();
    QTest::newRow("X session: Qt's choice") << QByteArray() << false << true << QByteArray();
    QTest::newRow("offscreen asked for") << QByteArray("offscreen") << true << true << QByteArray();
    QTest::newRow("no display") << QByteArray() << false << false << QByteArray();
}

void TestSessionDisplay::ownWindowPlatform()
{
    QFETCH(QByteArray, requested);
    QFETCH(bool, wayland);
    QFETCH(bool, x);
    QFETCH(QByteArray, chosen);
    QCOMPARE(OwnWindowPlatform(requested, wayland, x), chosen);
}

QTEST_GUILESS_MAIN(TestSessionDisplay)
#include "tst_SessionDisplay.moc"
