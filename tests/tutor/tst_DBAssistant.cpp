#include "FakeProgramStarter.h"
#include "FakeSound.h"
#include "TestServices.h"
#include "tutor/Assistant.h"
#include "tutor/DBAssistant.h"
#include "tutor/QtAssistantWindow.h"
#include "tutor/QtSound.h"
#include "tutor/Responses.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QList<AssistantButton> Buttons(int count)
{
    QList<AssistantButton> buttons;
    for (int i = 0; i < count; ++i)
        buttons.append({ResponseYes + i, QStringLiteral("Choice ") + QString::number(i)});
    return buttons;
}

QPushButton* Button(const QWidget& window, int index)
{
    return window.findChild<QPushButton*>(QStringLiteral("Response") + QString::number(index));
}

// Runs once the next modal window is up.
template <typename Action> void WhenModal(Action action)
{
    QTimer::singleShot(0, [action] {
        QWidget* window = QApplication::activeModalWidget();
        QVERIFY(window);
        action(*window);
    });
}

} // namespace

// The guide's window on the offscreen platform, alone and driven by the assistant.
class TestDBAssistant : public QObject
{
    Q_OBJECT

private slots:
    void showsTheGuideAndTheTextInLargeBoldType();
    void buttonsStandAtTheBottomWithTheirCaptionsAndCodes_data();
    void buttonsStandAtTheBottomWithTheirCaptionsAndCodes();
    void longTextMakesRoomForTheButtons();
    void pressedButtonGivesItsCode();
    void enterPressesTheFocusedButtonOrTheFirst_data();
    void enterPressesTheFocusedButtonOrTheFirst();
    void closeBoxGivesCancel();
    void requestIsAModalDialogThatRestoresTheDialogValues();
    void messageWindowComesAndGoes();
    void requestThroughTheAssistantLooksFriendly();
    void soundWithoutADeviceOrFileIsNotPlayed_data();
    void soundWithoutADeviceOrFileIsNotPlayed();
};

void TestDBAssistant::showsTheGuideAndTheTextInLargeBoldType()
{
    TestServices t;
    DBAssistant window(QStringLiteral("Are you a new user?"), Buttons(2));
    QCOMPARE(window.windowTitle(), QStringLiteral("Korilo Tutor"));
    QCOMPARE(window.size(), QSize(444, 298));
    QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(140, 165, 165));
    auto* picture = window.findChild<QLabel*>(QStringLiteral("Picture"));
    QVERIFY(!picture->pixmap().isNull());
    auto* message = window.findChild<QLabel*>(QStringLiteral("Message"));
    QCOMPARE(message->text(), QStringLiteral("Are you a new user?"));
    QVERIFY(message->font().bold());
    QCOMPARE(message->font().pointSize(), 12);
    QVERIFY(message->wordWrap());
    QCOMPARE(window.Response(), ResponseCancel);
}

void TestDBAssistant::buttonsStandAtTheBottomWithTheirCaptionsAndCodes_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("five") << 5;
}

void TestDBAssistant::buttonsStandAtTheBottomWithTheirCaptionsAndCodes()
{
    QFETCH(int, count);
    TestServices t;
    DBAssistant window(QStringLiteral("Pick one."), Buttons(count));
    window.show();
    auto* message = window.findChild<QLabel*>(QStringLiteral("Message"));
    for (int i = 0; i < count; ++i) {
        QPushButton* button = Button(window, i);
        QVERIFY(button);
        QVERIFY(button->isVisible());
        QCOMPARE(button->text(), QStringLiteral("Choice ") + QString::number(i));
        QCOMPARE(button->property("code").toInt(), ResponseYes + i);
        QCOMPARE(button->x(), 232);
        QVERIFY(button->y() > message->geometry().bottom());
        if (i > 0)
            QCOMPARE(button->y(), Button(window, i - 1)->y() + 32);
    }
    QCOMPARE(Button(window, count - 1)->geometry().bottom() + 1 + 7, window.height());
    QVERIFY(!Button(window, count));
}

void TestDBAssistant::longTextMakesRoomForTheButtons()
{
    TestServices t;
    const QString text = QStringLiteral("A rather long text that wraps. ").repeated(8);
    DBAssistant window(text, Buttons(10));
    auto* message = window.findChild<QLabel*>(QStringLiteral("Message"));
    QVERIFY(message->height() > 100);
    QVERIFY(window.height() > 298);
    QVERIFY(Button(window, 0)->y() >= message->geometry().bottom() + 14);
    QVERIFY(Button(window, 9)->geometry().bottom() < window.height());
}

void TestDBAssistant::pressedButtonGivesItsCode()
{
    TestServices t;
    DBAssistant window(QStringLiteral("Go on?"), Buttons(2));
    window.show();
    QTest::mouseClick(Button(window, 1), Qt::LeftButton);
    QCOMPARE(window.Response(), ResponseNo);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QVERIFY(!window.isVisible());
}

void TestDBAssistant::enterPressesTheFocusedButtonOrTheFirst_data()
{
    QTest::addColumn<int>("focused"); // -1: no button has the focus
    QTest::addColumn<int>("response");
    QTest::newRow("no button focused") << -1 << int(ResponseYes);
    QTest::newRow("the first focused") << 0 << int(ResponseYes);
    QTest::newRow("the second focused") << 1 << int(ResponseNo);
}

void TestDBAssistant::enterPressesTheFocusedButtonOrTheFirst()
{
    QFETCH(int, focused);
    TestServices t;
    DBAssistant window(QStringLiteral("Go on?"), Buttons(2));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(Button(window, 0)->isDefault());
    if (focused >= 0)
        Button(window, focused)->setFocus();
    else if (QApplication::focusWidget())
        QApplication::focusWidget()->clearFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                : static_cast<QWidget*>(&window),
                    Qt::Key_Return);
    QTEST(window.Response(), "response");
}

void TestDBAssistant::closeBoxGivesCancel()
{
    TestServices t;
    QtAssistantWindow window;
    WhenModal([](QWidget& w) { w.close(); });
    QCOMPARE(window.RunRequest(QStringLiteral("Go on?"), Buttons(2)), ResponseCancel);
    WhenModal([](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); });
    QCOMPARE(window.RunRequest(QStringLiteral("Go on?"), Buttons(2)), ResponseCancel);
}

// Up, the request holds ModalDialogUp and a cancelled DialogResult; closed, both are back as
// they were and the pressed button's code is the answer.
void TestDBAssistant::requestIsAModalDialogThatRestoresTheDialogValues()
{
    TestServices t;
    t.globals.DialogResult = 7;
    QtAssistantWindow window;
    bool modalDialogUp = false;
    int dialogResult = -1;
    WhenModal([&](QWidget& w) {
        modalDialogUp = appGlobals().ModalDialogUp;
        dialogResult = appGlobals().DialogResult;
        QTest::mouseClick(Button(w, 1), Qt::LeftButton);
    });
    QCOMPARE(window.RunRequest(QStringLiteral("Go on?"), Buttons(2)), ResponseNo);
    QVERIFY(modalDialogUp);
    QCOMPARE(dialogResult, 2);
    QVERIFY(!t.globals.ModalDialogUp);
    QCOMPARE(t.globals.DialogResult, 7);
}

void TestDBAssistant::messageWindowComesAndGoes()
{
    TestServices t;
    QtAssistantWindow window;
    window.ShowMessage(QStringLiteral("Beginning the task:\r\n\r\nTyping"));
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QLatin1String("Korilo Tutor"))
            shown = w;
    QVERIFY(shown);
    QVERIFY(!Button(*shown, 0)->isVisible());
    window.CloseMessage();
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!w->isVisible());
}

// Also leaves a picture of the request for people to look at: $KORILO_SCREENSHOT, else
// DBAssistant-2003.png in the working directory.
void TestDBAssistant::requestThroughTheAssistantLooksFriendly()
{
    TestServices t;
    QtAssistantWindow window;
    FakeSound sound(t.clock);
    FakeProgramStarter programs;
    Assistant assistant(window, sound, programs);
    const QString path =
        qEnvironmentVariable("KORILO_SCREENSHOT", QStringLiteral("DBAssistant-2003.png"));
    WhenModal([path](QWidget& w) {
        QVERIFY(w.grab().save(path));
        QTest::mouseClick(Button(w, 0), Qt::LeftButton);
    });
    QCOMPARE(assistant.Request(2003, QStringLiteral("Typing a Business Letter")), ResponseYes);
    QVERIFY(QFile::exists(path));
}

void TestDBAssistant::soundWithoutADeviceOrFileIsNotPlayed_data()
{
    QTest::addColumn<bool>("moduleThere");
    QTest::newRow("sound module") << true;
    QTest::newRow("no sound module") << false;
}

void TestDBAssistant::soundWithoutADeviceOrFileIsNotPlayed()
{
    QFETCH(bool, moduleThere);
    TestServices t;
    // Without the module the program directory is the test's own, which holds none.
    if (moduleThere)
        t.globals.ProgramDir = QStringLiteral(KORILO_PROGRAM_DIR);
    QtSound sound;
    const QString missing = t.Dir() + QStringLiteral("/missing.wav");
    QVERIFY(!sound.PlaySync(missing));
    QVERIFY(!sound.PlayAsync(missing));
    QCOMPARE(sound.Length(missing), -1);
    // A real file ends, played or not, within its own bounds of the clock.
    const QString stop = QStringLiteral(KORILO_SOURCE_DIR "/data/Waves/stop.wav");
    QCOMPARE(sound.Length(stop), 49);
    sound.PlaySync(stop);
    sound.PlayAsync(stop);
    sound.Stop();
    // The module is looked for once, on the first sound that could play.
    const QStringList noSound = t.LogLines().filter(QStringLiteral("No sound: "));
    QCOMPARE(noSound.size(), moduleThere ? 0 : 1);
    if (!moduleThere)
        QVERIFY2(noSound.first().contains(QStringLiteral("Module not found: ") +
                                          t.globals.ProgramDir +
                                          QStringLiteral("/korilo-audio.so")),
                 qPrintable(noSound.first()));
}

QTEST_MAIN(TestDBAssistant)
#include "tst_DBAssistant.moc"
