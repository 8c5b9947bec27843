#include "TestServices.h"
#include "workspace/ToolTip.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

namespace {

// A window with two tool buttons and tips set up on it, in debug mode so that reports show in the
// transcript.
struct TipCase
{
    TestServices services;
    QWidget window;
    QToolButton* menu = new QToolButton(&window);
    QToolButton* start = new QToolButton(&window);
    ToolTip tips;

    TipCase()
    {
        services.globals.DebugModeOn = true;
        menu->setObjectName(QStringLiteral("ToolButton0"));
        menu->setProperty("tag", QStringLiteral("Workshop Menu"));
        start->setObjectName(QStringLiteral("ToolButton1"));
        start->setProperty("tag", QStringLiteral("Start Tutor"));
        start->move(40, 0);
        window.resize(120, 40);
    }
    // Asks the tool for its tip as Qt does when the pointer rests on it.
    void Hover(QWidget* tool)
    {
        const QPoint at = tool->rect().center();
        QHelpEvent event(QEvent::ToolTip, at, tool->mapToGlobal(at));
        QApplication::sendEvent(tool, &event);
    }
    bool Shows(const QString& text) const
    {
        return QToolTip::isVisible() && QToolTip::text() == text;
    }
};

} // namespace

// Tool tips of a window's tool buttons over Qt's tip window.
class TestToolTip : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void toolText_data();
    void toolText();
    void noToolsBeforeInit();
    void secondInitKeepsTheFirst();
    void alwaysTipShowsInInactiveWindows();
    void hoveringShowsTheTipWhileEnabled();
    void pressCloses_data();
    void pressCloses();
    void unknownButtonRelaysNothing();
    void endingForgetsTheTexts();
};

void TestToolTip::cleanup()
{
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestToolTip::toolText_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no tag: the name") << QString() << false << "ToolButton1";
    QTest::newRow("the tag") << "Start Tutor" << false << "Start Tutor";
    QTest::newRow("given text wins") << "Start Tutor" << true << "Begin";
}

void TestToolTip::toolText()
{
    QFETCH(QString, tag);
    QFETCH(bool, given);
    TipCase c;
    c.start->setProperty("tag", tag);
    QVERIFY(c.tips.Init(&c.window));
    QVERIFY(given ? c.tips.AddTool(c.start, QStringLiteral("Begin")) : c.tips.AddTool(c.start));
    QTEST(c.start->toolTip(), "expected");
    QCOMPARE(c.tips.ToolCount(), 1);
    QCOMPARE(c.services.dialogs.TakeTranscript(), QStringList());
}

void TestToolTip::noToolsBeforeInit()
{
    TipCase c;
    QVERIFY(!c.tips.Inited());
    QVERIFY(!c.tips.AddTool(c.start));
    QCOMPARE(c.start->toolTip(), QString());
    c.tips.Enabled(true);
    QVERIFY(!c.tips.Enabled());
}

void TestToolTip::secondInitKeepsTheFirst()
{
    TipCase c;
    QWidget other;
    QVERIFY(c.tips.Init(&c.window, true, QStringLiteral("Bar tips")));
    QVERIFY(c.tips.AddTool(c.menu));
    QVERIFY(c.tips.Init(&other, false, QStringLiteral("Other tips")));
    QCOMPARE(c.services.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Debug|Debug Message|Already created tooltips control")});
    QVERIFY(c.tips.Inited() && c.tips.Enabled());
    QCOMPARE(c.tips.objectName(), QStringLiteral("Bar tips"));
    QCOMPARE(c.tips.ToolCount(), 1);
    QCOMPARE(c.menu->toolTip(), QStringLiteral("Workshop Menu"));
}

void TestToolTip::alwaysTipShowsInInactiveWindows()
{
    TipCase c;
    QWidget plain;
    ToolTip plainTips;
    QVERIFY(c.tips.Init(c.start, true));
    QVERIFY(plainTips.Init(&plain));
    QVERIFY(c.window.testAttribute(Qt::WA_AlwaysShowToolTips));
    QVERIFY(!plain.testAttribute(Qt::WA_AlwaysShowToolTips));
}

void TestToolTip::hoveringShowsTheTipWhileEnabled()
{
    TipCase c;
    QVERIFY(c.tips.Init(&c.window, true));
    QVERIFY(c.tips.AddTool(c.menu));
    QVERIFY(c.tips.AddTool(c.start));
    c.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.window));
    c.Hover(c.start);
    QVERIFY(c.Shows(QStringLiteral("Start Tutor")));
    c.tips.Enabled(false);
    QVERIFY(!c.tips.Enabled());
    QCOMPARE(c.start->toolTip(), QString());
    QTRY_VERIFY(!QToolTip::isVisible());
    c.Hover(c.menu);
    QVERIFY(!QToolTip::isVisible());
    c.tips.Enabled(true);
    QCOMPARE(c.menu->toolTip(), QStringLiteral("Workshop Menu"));
    c.Hover(c.menu);
    QVERIFY(c.Shows(QStringLiteral("Workshop Menu")));
}

void TestToolTip::pressCloses_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("down");
    QTest::newRow("left down") << 1 << true;
    QTest::newRow("right up") << 2 << false;
    QTest::newRow("middle down") << 4 << true;
}

void TestToolTip::pressCloses()
{
    QFETCH(int, button);
    QFETCH(bool, down);
    TipCase c;
    QVERIFY(c.tips.Init(&c.window, true));
    QVERIFY(c.tips.AddTool(c.start));
    c.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.window));
    c.Hover(c.start);
    QVERIFY(c.Shows(QStringLiteral("Start Tutor")));
    // Moving within the tool keeps the tip (twips: 15 per pixel).
    c.tips.MouseMove(c.start, 0, 0, 5 * 15, 5 * 15);
    QVERIFY(c.Shows(QStringLiteral("Start Tutor")));
    if (down)
        c.tips.MouseDown(c.start, button, 1, 5 * 15, 5 * 15);
    else
        c.tips.MouseUp(c.start, button, 0, 5 * 15, 5 * 15);
    QVERIFY(!QToolTip::isVisible());
    QCOMPARE(c.services.dialogs.TakeTranscript(), QStringList());
}

void TestToolTip::unknownButtonRelaysNothing()
{
    TipCase c;
    QVERIFY(c.tips.Init(&c.window, true));
    QVERIFY(c.tips.AddTool(c.start));
    c.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.window));
    c.Hover(c.start);
    c.tips.MouseDown(c.start, 8, 0, 0, 0);
    QCOMPARE(c.services.dialogs.TakeTranscript(),
             QStringList{QStringLiteral("Debug|Debug Message|Unknown button: 8")});
    // A relayed press closes the tip at once; this one was not relayed.
    QVERIFY(c.Shows(QStringLiteral("Start Tutor")));
    c.tips.MouseDown(c.start, 1, 0, 0, 0);
    QVERIFY(!QToolTip::isVisible());
}

void TestToolTip::endingForgetsTheTexts()
{
    TipCase c;
    auto tips = std::make_unique<ToolTip>();
    QVERIFY(tips->Init(&c.window));
    QVERIFY(tips->AddTool(c.start));
    QCOMPARE(c.start->toolTip(), QStringLiteral("Start Tutor"));
    tips.reset();
    QCOMPARE(c.start->toolTip(), QString());
    // The tool no longer answers with the old object's text.
    c.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c.window));
    c.Hover(c.start);
    QVERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(TestToolTip)
#include "tst_ToolTip.moc"
