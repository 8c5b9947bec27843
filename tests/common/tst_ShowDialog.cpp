#include "TestServices.h"
#include "common/DialogForm.h"
#include "common/ShowDialog.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// A dialog that runs a script once it is up, and may refuse to load.
class ScriptedForm : public QDialog, public DialogForm
{
public:
    std::function<void(ScriptedForm&)> whenShown;
    bool loads = true;
    int loadCalls = 0;

    bool LoadForm() override
    {
        ++loadCalls;
        return loads;
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (whenShown)
            QTimer::singleShot(0, this, [this] { whenShown(*this); });
    }
};

// Leaves result and closes, as a window's OK or Cancel handler does.
void Leave(ScriptedForm& form, int result)
{
    appGlobals().DialogResult = result;
    form.close();
}

} // namespace

// Showing forms as dialogs: results, nesting, the modal flag, the bar's top-most hold and
// placement, on the offscreen platform.
class TestShowDialog : public QObject
{
    Q_OBJECT

private slots:
    void modalGivesResultAndRestoresOuterValues();
    void nestedDialogKeepsOuterResultAndHoldsBarOnce();
    void formThatRefusesToLoadIsCancelled();
    void plainWidgetRunsModallyUntilClosed();
    void modelessIsCentredWithIntegerHalves();
    void placementInTwips();
};

void TestShowDialog::modalGivesResultAndRestoresOuterValues()
{
    TestServices t;
    t.globals.DialogResult = 77;
    int repaints = 0;
    t.globals.RepaintBar = [&] { ++repaints; };
    ScriptedForm form;
    bool upWhileShown = false;
    int resultWhileShown = 0;
    form.whenShown = [&](ScriptedForm& self) {
        upWhileShown = appGlobals().ModalDialogUp;
        resultWhileShown = appGlobals().DialogResult;
        Leave(self, 1);
    };
    QCOMPARE(ShowDialog(form, true), 1);
    QVERIFY(upWhileShown);
    QCOMPARE(resultWhileShown, 2);
    QCOMPARE(form.loadCalls, 1);
    QCOMPARE(t.globals.DialogResult, 77);
    QVERIFY(!t.globals.ModalDialogUp);
    QCOMPARE(repaints, 1);
}

void TestShowDialog::nestedDialogKeepsOuterResultAndHoldsBarOnce()
{
    TestServices t;
    t.globals.TutorTopmost = true;
    QList<bool> topmostCalls;
    t.globals.SetBarTopmost = [&](bool topmost) { topmostCalls.append(topmost); };
    ScriptedForm outer;
    ScriptedForm inner;
    int innerResult = 0;
    int outerAfterInner = 0;
    bool upAfterInner = false;
    inner.whenShown = [&](ScriptedForm& self) {
        QVERIFY(appGlobals().BarTopmostHeld);
        Leave(self, 5);
    };
    outer.whenShown = [&](ScriptedForm& self) {
        appGlobals().DialogResult = 1;
        innerResult = ShowDialog(inner, true);
        outerAfterInner = appGlobals().DialogResult;
        upAfterInner = appGlobals().ModalDialogUp;
        self.close();
    };
    QCOMPARE(ShowDialog(outer, true), 1);
    QCOMPARE(innerResult, 5);
    QCOMPARE(outerAfterInner, 1);
    QVERIFY(upAfterInner);
    QCOMPARE(topmostCalls, QList<bool>({false, true}));
    QVERIFY(!t.globals.BarTopmostHeld);
    QCOMPARE(t.globals.DialogResult, 0);
}

void TestShowDialog::formThatRefusesToLoadIsCancelled()
{
    TestServices t;
    t.globals.DialogResult = 1;
    ScriptedForm form;
    form.loads = false;
    QCOMPARE(ShowDialog(form, true), 2);
    QVERIFY(!form.isVisible());
    QCOMPARE(t.globals.DialogResult, 1);
    QVERIFY(t.LogLines().isEmpty());
}

void TestShowDialog::plainWidgetRunsModallyUntilClosed()
{
    TestServices t;
    QWidget form;
    QTimer::singleShot(0, &form, [&] {
        QVERIFY(form.isVisible());
        QVERIFY(appGlobals().ModalDialogUp);
        appGlobals().DialogResult = 3;
        form.close();
    });
    QCOMPARE(ShowDialog(form, true), 3);
    QVERIFY(!t.globals.ModalDialogUp);
}

void TestShowDialog::modelessIsCentredWithIntegerHalves()
{
    TestServices t;
    QWidget form;
    form.resize(301, 201);
    QCOMPARE(ShowDialog(form, false), 2);
    QVERIFY(form.isVisible());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Twips: half the screen less half the form, each half rounded down, then back to pixels.
    const int left = (screen.width() * 15 / 2 - 301 * 15 / 2) / 15;
    const int top = (screen.height() * 15 / 2 - 201 * 15 / 2) / 15;
    QCOMPARE(form.pos(), QPoint(left, top));
}

void TestShowDialog::placementInTwips()
{
    TestServices t;
    QWidget form;
    ShowDialog(form, false, 1500, 3000, 6000, 4515);
    QCOMPARE(form.pos(), QPoint(100, 200));
    QCOMPARE(form.size(), QSize(400, 301));
}

QTEST_MAIN(TestShowDialog)
#include "tst_ShowDialog.moc"
