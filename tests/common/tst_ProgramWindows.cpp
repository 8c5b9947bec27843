#include "TestServices.h"
#include "common/ProgramWindows.h"

#include <QTest>

namespace {

FakeWindowSystem::Window Win(const QString& instanceName, const QString& className,
                             const QString& title, qint64 pid, int appearsAfterPolls = 0)
{
    FakeWindowSystem::Window window;
    window.instanceName = instanceName;
    window.className = className;
    window.title = title;
    window.pid = pid;
    window.appearsAfterPolls = appearsAfterPolls;
    return window;
}

} // namespace

// Launching a program and finding its window, and fitting an embedded window, against the fake
// window system and the fake clock.
class TestProgramWindows : public QObject
{
    Q_OBJECT

private slots:
    void launchFindsMatchingWindowOfStartedProcess_data();
    void launchFindsMatchingWindowOfStartedProcess();
    void launchAcceptsWindowOfChildProcess();
    void launchPassesArgumentVector();
    void launchAsksEveryTenSecondsUntilNo();
    void launchStartFailureIsReported();
    void scrollBarSizesComeFromWindowSystem();
    void fitPushesFrameOutsideParent_data();
    void fitPushesFrameOutsideParent();
    void fitReportsProblems_data();
    void fitReportsProblems();
    void setParentWindowReportsProblems();
    void setParentWindowParentsThenFits();

private:
    static QString Logged(const QString& text)
    {
        return QStringLiteral("[12/16/26 09:30 AM] DEBUG MESSAGE - ") + text;
    }
};

void TestProgramWindows::launchFindsMatchingWindowOfStartedProcess_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("expected"); // index of the window added below, -1 for none
    QTest::addColumn<int>("polls");
    // 0: another process, same class and title, listed at once
    // 1: ours, FeatherPad/featherpad "a.txt", listed from the 3rd search on
    // 2: ours, Other/other "Lab", listed from the 5th search on
    QTest::newRow("instance name, any case") << QStringLiteral("FEATHERPAD") << QString() << 1 << 3;
    QTest::newRow("class name") << QStringLiteral("FeatherPad") << QString() << 1 << 3;
    QTest::newRow("title alone") << QString() << QStringLiteral("LAB") << 2 << 5;
    QTest::newRow("class and title")
        << QStringLiteral("featherpad") << QStringLiteral("a.txt") << 1 << 3;
    QTest::newRow("class and other title")
        << QStringLiteral("featherpad") << QStringLiteral("Lab") << -1 << 0;
    QTest::newRow("neither: first of ours") << QString() << QString() << 1 << 3;
}

void TestProgramWindows::launchFindsMatchingWindowOfStartedProcess()
{
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(int, expected);
    QFETCH(int, polls);
    TestServices t;
    const WindowId ids[] = {
        t.windows.AddWindow(Win(QStringLiteral("featherpad"), QStringLiteral("FeatherPad"),
                                QStringLiteral("a.txt"), 77)),
        t.windows.AddWindow(Win(QStringLiteral("featherpad"), QStringLiteral("FeatherPad"),
                                QStringLiteral("a.txt"), 4000, 2)),
        t.windows.AddWindow(
            Win(QStringLiteral("other"), QStringLiteral("Other"), QStringLiteral("Lab"), 4000, 4)),
    };
    if (expected < 0)
        t.dialogs.Answer(MsgBox::No);
    qint64 pid = 0;
    WindowId window = 99;
    QVERIFY(
        LaunchProgram(QStringLiteral("/usr/bin/featherpad"), {}, className, title, pid, window));
    QCOMPARE(pid, qint64(4000));
    QCOMPARE(window, expected < 0 ? WindowId(0) : ids[expected]);
    if (expected >= 0) {
        QCOMPARE(t.windows.Polls(), polls);
        QCOMPARE(t.clock.TotalSlept(), qint64(220) * (polls - 1));
        QVERIFY(t.dialogs.TakeTranscript().isEmpty());
    }
}

void TestProgramWindows::launchAcceptsWindowOfChildProcess()
{
    TestServices t;
    t.windows.AddChildProcess(4100, 4000);
    t.windows.AddChildProcess(4200, 4100);
    const WindowId window = t.windows.AddWindow(
        Win(QStringLiteral("soffice"), QStringLiteral("Soffice"), QStringLiteral("Doc"), 4200));
    qint64 pid = 0;
    WindowId found = 0;
    QVERIFY(
        LaunchProgram(QStringLiteral("soffice"), {}, QStringLiteral("soffice"), {}, pid, found));
    QCOMPARE(found, window);
}

void TestProgramWindows::launchPassesArgumentVector()
{
    TestServices t;
    t.windows.AddWindow(Win(QStringLiteral("featherpad"), QStringLiteral("FeatherPad"), {}, 4000));
    qint64 pid = 0;
    WindowId window = 0;
    QVERIFY(LaunchProgram(QStringLiteral("/usr/bin/featherpad"),
                          {QStringLiteral("-s"), QStringLiteral("my file;rm -rf x.txt")},
                          QStringLiteral("featherpad"), {}, pid, window));
    QCOMPARE(
        t.windows.TakeCalls(),
        QStringList(QStringLiteral("StartProgram|/usr/bin/featherpad|-s|my file;rm -rf x.txt")));
}

void TestProgramWindows::launchAsksEveryTenSecondsUntilNo()
{
    TestServices t;
    t.windows.AddWindow(Win(QStringLiteral("pad"), QStringLiteral("Pad"), {}, 77));
    t.dialogs.Answer(MsgBox::Yes);
    t.dialogs.Answer(MsgBox::No);
    qint64 pid = 0;
    WindowId window = 5;
    QVERIFY(LaunchProgram(QStringLiteral("/opt/pad"), {}, QStringLiteral("pad"), {}, pid, window));
    QCOMPARE(window, WindowId(0));
    QCOMPARE(pid, qint64(4000));
    const QString question = QStringLiteral(
        "Question|Korilo Workshop|Timed out launching /opt/pad.  Continue waiting?|4");
    QCOMPARE(t.dialogs.TakeTranscript(), QStringList({question, question}));
    // 46 pauses reach the first deadline (10 120 ms), 46 more the extended one; none after No.
    QCOMPARE(t.clock.TotalSlept(), qint64(92 * 220));
    QCOMPARE(t.windows.Polls(), 93);
}

void TestProgramWindows::launchStartFailureIsReported()
{
    TestServices t;
    t.windows.ScriptStart(0, 53);
    qint64 pid = 9;
    WindowId window = 9;
    QVERIFY(
        !LaunchProgram(QStringLiteral("/opt/missing"), {}, QStringLiteral("pad"), {}, pid, window));
    QCOMPARE(pid, qint64(0));
    QCOMPARE(window, WindowId(0));
    QCOMPARE(t.windows.Polls(), 0);
    QCOMPARE(t.LogLines(), QStringList(QStringLiteral("[12/16/26 09:30 AM] DEBUG ERROR - Error "
                                                      "53: File not found (/opt/missing)")));
}

void TestProgramWindows::scrollBarSizesComeFromWindowSystem()
{
    TestServices t;
    const WindowId window = t.windows.AddWindow({});
    t.windows.HScroll = 17;
    t.windows.VScroll = 16;
    QCOMPARE(HScrollHeight(window), 17);
    QCOMPARE(VScrollWidth(window), 16);
    QCOMPARE(HScrollHeight(window + 1), 0);
}

void TestProgramWindows::fitPushesFrameOutsideParent_data()
{
    QTest::addColumn<FrameMetrics>("frame");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("no frame") << FrameMetrics() << QRect(-1, -1, 502, 302);
    QTest::newRow("caption, menu, frame, border")
        << FrameMetrics{18, 19, 4, 5, 1, 2} << QRect(-4, -41, 508, 345);
}

void TestProgramWindows::fitPushesFrameOutsideParent()
{
    QFETCH(FrameMetrics, frame);
    QFETCH(QRect, expected);
    TestServices t;
    const WindowId parent = t.windows.AddWindow({});
    t.windows.At(parent).rect = QRect(700, 40, 500, 300);
    FakeWindowSystem::Window childWindow;
    childWindow.frame = frame;
    const WindowId child = t.windows.AddWindow(childWindow);
    FitToParent(child, parent);
    QCOMPARE(t.windows.At(child).rect, expected);
    QVERIFY(t.LogLines().isEmpty());
}

void TestProgramWindows::fitReportsProblems_data()
{
    QTest::addColumn<bool>("nullChild");
    QTest::addColumn<bool>("parentGone");
    QTest::addColumn<bool>("moveFails");
    QTest::addColumn<QString>("message");
    QTest::newRow("null child") << true << false << false
                                << QStringLiteral("Received a null hWnd.");
    QTest::newRow("no parent rect")
        << false << true << false << QStringLiteral("Unable to get parent's window rect.");
    QTest::newRow("move fails") << false << false << true
                                << QStringLiteral("Unable to set window's size.");
}

void TestProgramWindows::fitReportsProblems()
{
    QFETCH(bool, nullChild);
    QFETCH(bool, parentGone);
    QFETCH(bool, moveFails);
    QFETCH(QString, message);
    TestServices t;
    const WindowId parent = t.windows.AddWindow({});
    const WindowId child = t.windows.AddWindow({});
    if (parentGone)
        t.windows.RemoveWindow(parent);
    t.windows.FailMove = moveFails;
    FitToParent(nullChild ? 0 : child, parent);
    QCOMPARE(t.LogLines(), QStringList(Logged(message)));
}

void TestProgramWindows::setParentWindowReportsProblems()
{
    TestServices t;
    const WindowId parent = t.windows.AddWindow({});
    const WindowId child = t.windows.AddWindow({});
    QVERIFY(!SetParentWindow(child, 0));
    t.windows.FailSetParent = true;
    QVERIFY(!SetParentWindow(child, parent));
    QCOMPARE(t.LogLines(), QStringList({Logged(QStringLiteral("Received a null hWnd.")),
                                        Logged(QStringLiteral("Unable to set parent."))}));
    QCOMPARE(t.windows.TakeCalls(), QStringList(QStringLiteral("SetParent|0x1001|0x1000")));
}

void TestProgramWindows::setParentWindowParentsThenFits()
{
    TestServices t;
    const WindowId parent = t.windows.AddWindow({});
    t.windows.At(parent).rect = QRect(10, 10, 300, 200);
    const WindowId child = t.windows.AddWindow({});
    QVERIFY(SetParentWindow(child, parent));
    QCOMPARE(t.windows.TakeCalls(),
             QStringList({QStringLiteral("SetParent|0x1001|0x1000"),
                          QStringLiteral("MoveWindow|0x1001|-1,-1,302,202")}));
    QVERIFY(t.LogLines().isEmpty());
}

QTEST_GUILESS_MAIN(TestProgramWindows)
#include "tst_ProgramWindows.moc"
