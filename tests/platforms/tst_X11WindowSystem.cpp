#include "ScriptedDialogs.h"
#include "common/Globals.h"
#include "common/ProgramWindows.h"
#include "common/Services.h"
#include "common/SystemClock.h"
#include "platforms/X11WindowSystem.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <csignal>

// Control of real windows on an X server: the tiny lab application and FeatherPad, found,
// driven and embedded through the X11 window system. Runs with and without a window manager.
class TestX11WindowSystem : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void launchFindsLabApp_data();
    void launchFindsLabApp();
    void windowOfAnotherProcessWithSameClassIsIgnored();
    void modalDialogDisablesWindow();
    void minimiseAndRestoreWithoutActivating();
    void closeAsksProgramToClose();
    void embedsAndFitsThenHandsBack();
    void keyStrokesReachFocusedProgram();
    void featherPadFoundByClass();

private:
    WindowId Launch(const QStringList& arguments,
                    const QString& className = QStringLiteral("KoriloLab"),
                    const QString& title = QString());
    QString File(const QString& name) const { return m_dir->filePath(name); }

    std::unique_ptr<X11WindowSystem> m_x11;
    Globals m_globals;
    ScriptedDialogs m_dialogs;
    SystemClock m_clock;
    std::unique_ptr<Services> m_services;
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<qint64> m_started;
};

void TestX11WindowSystem::initTestCase()
{
    m_x11 = X11WindowSystem::Open();
    if (!m_x11)
        QSKIP("no X11 display");
    m_globals.ProgramTitle = QStringLiteral("Korilo Workshop");
    m_services = std::make_unique<Services>(m_globals, m_dialogs, m_clock);
    m_services->SetWindowSystem(*m_x11);
    qInfo("window manager: %s", m_x11->WindowManagerRunning() ? "yes" : "none");
}

void TestX11WindowSystem::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_globals.ErrorLogPath = File(QStringLiteral("KoErrors.txt"));
}

void TestX11WindowSystem::cleanup()
{
    for (const qint64 pid : std::exchange(m_started, {}))
        kill(pid_t(pid), SIGKILL);
    QVERIFY2(!QFile::exists(m_globals.ErrorLogPath), "errors were logged");
    QVERIFY(m_dialogs.TakeTranscript().isEmpty());
}

WindowId TestX11WindowSystem::Launch(const QStringList& arguments, const QString& className,
                                     const QString& title)
{
    qint64 pid = 0;
    WindowId window = 0;
    const bool launched =
        LaunchProgram(QStringLiteral(LABAPP_PATH), arguments, className, title, pid, window);
    if (pid)
        m_started.append(pid);
    if (!launched || !window || m_x11->WindowProcess(window) != pid)
        return 0;
    return window;
}

void TestX11WindowSystem::launchFindsLabApp_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::newRow("instance name") << QStringLiteral("korilo-labapp") << QString();
    QTest::newRow("class name, other case") << QStringLiteral("KORILOLAB") << QString();
    QTest::newRow("title alone") << QString() << QStringLiteral("korilo lab - one.txt");
    QTest::newRow("class and title")
        << QStringLiteral("KoriloLab") << QStringLiteral("Korilo Lab - one.txt");
}

void TestX11WindowSystem::launchFindsLabApp()
{
    QFETCH(QString, className);
    QFETCH(QString, title);
    const WindowId window = Launch({File(QStringLiteral("one.txt"))}, className, title);
    QVERIFY(window);
    QCOMPARE(m_x11->WindowTitle(window), QStringLiteral("Korilo Lab - one.txt"));
    QVERIFY(m_x11->WindowExists(window));
    QVERIFY(m_x11->WindowEnabled(window));
    QVERIFY(!m_x11->WindowMinimized(window));
    QCOMPARE(m_x11->HScrollHeight(window), 0);
    QVERIFY(m_x11->FindWindows(QStringLiteral("korilolab"), QString()).contains(window));
    QVERIFY(!m_x11->FindWindows(QStringLiteral("korilolab"), QStringLiteral("Korilo Lab"))
                 .contains(window));
}

void TestX11WindowSystem::windowOfAnotherProcessWithSameClassIsIgnored()
{
    int error = 0;
    const qint64 first = m_x11->StartProgram(QStringLiteral(LABAPP_PATH),
                                             {File(QStringLiteral("a.txt"))}, QString(), {}, error);
    QVERIFY(first > 0);
    m_started.append(first);
    QTRY_COMPARE(m_x11->FindWindows(QStringLiteral("KoriloLab"), QString()).size(), 1);
    const WindowId window = Launch({File(QStringLiteral("b.txt"))});
    QVERIFY(window);
    QCOMPARE(m_x11->WindowTitle(window), QStringLiteral("Korilo Lab - b.txt"));
}

void TestX11WindowSystem::modalDialogDisablesWindow()
{
    const WindowId plain = Launch({});
    const WindowId blocked = Launch({QStringLiteral("--modal")});
    QVERIFY(plain && blocked);
    QTRY_VERIFY(!m_x11->WindowEnabled(blocked));
    QVERIFY(m_x11->WindowEnabled(plain));
    // The dialog is no top-level window of its own for the search.
    QCOMPARE(m_x11->FindWindows(QStringLiteral("KoriloLab"), QString()).size(), 2);
}

void TestX11WindowSystem::minimiseAndRestoreWithoutActivating()
{
    const WindowId lab = Launch({File(QStringLiteral("lab.txt"))});
    const WindowId other = Launch({File(QStringLiteral("other.txt"))});
    QVERIFY(lab && other);
    QVERIFY(m_x11->ActivateWindow(other));
    QVERIFY(m_x11->MinimizeWindow(lab));
    QTRY_VERIFY(m_x11->WindowMinimized(lab));
    QVERIFY(m_x11->FindWindows(QString(), QStringLiteral("Korilo Lab - lab.txt")).contains(lab));
    QVERIFY(m_x11->RestoreWindow(lab));
    QTRY_VERIFY(!m_x11->WindowMinimized(lab));
    QTest::qWait(300);
    QVERIFY(!m_x11->WindowMinimized(lab));
    QVERIFY(m_x11->HasFocus(other));
}

void TestX11WindowSystem::closeAsksProgramToClose()
{
    const WindowId window = Launch({});
    QVERIFY(window);
    QVERIFY(m_x11->CloseWindow(window));
    QTRY_VERIFY(!m_x11->WindowExists(window));
    QVERIFY(!m_x11->CloseWindow(window));
    QCOMPARE(m_x11->WindowTitle(window), QString());
    QCOMPARE(m_x11->WindowProcess(window), qint64(0));
}

void TestX11WindowSystem::embedsAndFitsThenHandsBack()
{
    const WindowId window = Launch({File(QStringLiteral("embedded.txt"))});
    QVERIFY(window);
    auto host = std::make_unique<QWidget>();
    host->resize(400, 300);
    host->show();
    QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    const WindowId hostId = host->winId();
    QVERIFY(SetParentWindow(window, hostId));
    QCOMPARE(m_x11->ParentOf(window), hostId);
    const QRect hostRect = *m_x11->WindowRect(hostId);
    QTRY_COMPARE(*m_x11->WindowRect(window), hostRect.adjusted(-1, -1, 1, 1));
    QVERIFY(!m_x11->FindWindows(QStringLiteral("KoriloLab"), QString()).contains(window));

    QVERIFY(m_x11->ReleaseWindow(window));
    host.reset();
    QTest::qWait(200);
    QVERIFY(m_x11->WindowExists(window));
    QTRY_VERIFY(m_x11->FindWindows(QStringLiteral("KoriloLab"), QString()).contains(window));
}

void TestX11WindowSystem::keyStrokesReachFocusedProgram()
{
    const QString path = File(QStringLiteral("typed.txt"));
    const WindowId window = Launch({path});
    QVERIFY(window);
    QVERIFY(m_x11->ActivateWindow(window));
    const QString text = QStringLiteral("Hello, World! 1+1=2");
    for (const QChar c : text)
        QVERIFY(m_x11->SendKey(c.unicode(), KeyModifier::None));
    QVERIFY(m_x11->SendKey('s', KeyModifier::Control));
    QVERIFY(m_x11->WaitUntilProcessed(window));
    QFile file(path);
    QTRY_VERIFY(file.exists());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), text);

    QVERIFY(m_x11->SendKey(0xffbf /* F2 */, KeyModifier::None));
    QVERIFY(m_x11->WaitUntilProcessed(window));
    QTRY_VERIFY(!m_x11->WindowEnabled(window));
    QVERIFY(m_x11->ActivateWindow(window));
    QVERIFY(m_x11->SendKey(0xff1b /* Escape */, KeyModifier::None));
    QVERIFY(m_x11->WaitUntilProcessed(window));
    QTRY_VERIFY(m_x11->WindowEnabled(window));
}

void TestX11WindowSystem::featherPadFoundByClass()
{
    const QString featherpad = QStandardPaths::findExecutable(QStringLiteral("featherpad"));
    if (featherpad.isEmpty())
        QSKIP("FeatherPad is not installed");
    // An existing file: a missing one makes FeatherPad ask about it.
    QFile pad(File(QStringLiteral("pad.txt")));
    QVERIFY(pad.open(QIODevice::WriteOnly));
    pad.write("lab text\n");
    pad.close();
    qint64 pid = 0;
    WindowId window = 0;
    QVERIFY(LaunchProgram(featherpad, {QStringLiteral("-s"), File(QStringLiteral("pad.txt"))},
                          QStringLiteral("featherpad"), QString(), pid, window));
    m_started.append(pid);
    QVERIFY(window);
    QCOMPARE(m_x11->WindowProcess(window), pid);
    QTRY_VERIFY(m_x11->WindowEnabled(window));
    QVERIFY(m_x11->CloseWindow(window));
    QTRY_VERIFY(!m_x11->WindowExists(window));
}

int main(int argc, char* argv[])
{
    // Real X11 windows when a display is there; otherwise every case is skipped.
    qputenv("QT_QPA_PLATFORM",
            qEnvironmentVariableIsSet("DISPLAY") ? QByteArray("xcb") : QByteArray("offscreen"));
    QApplication app(argc, argv);
    TestX11WindowSystem test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_X11WindowSystem.moc"
