#include "common/ShowDialog.h"

#include "common/DialogForm.h"
#include "common/Services.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace {

constexpr int Cancelled = 2;

// Ends a modal loop when the form it runs for is hidden or closed.
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop& m_loop;
};

void RunModal(QWidget& form)
{
    if (auto* dialog = qobject_cast<QDialog*>(&form)) {
        dialog->exec();
        return;
    }
    QEventLoop loop;
    HideWatcher watcher(loop);
    QPointer<QWidget> alive(&form);
    form.installEventFilter(&watcher);
    QObject::connect(&form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form.setWindowModality(Qt::ApplicationModal);
    form.show();
    if (form.isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (alive)
        form.removeEventFilter(&watcher);
}

void Place(QWidget& form, std::optional<int> left, std::optional<int> top, std::optional<int> width,
           std::optional<int> height)
{
    const Globals& globals = appGlobals();
    const int twipsX = std::max(1, globals.TwipsPerPixelX);
    const int twipsY = std::max(1, globals.TwipsPerPixelY);
    if (!form.testAttribute(Qt::WA_Resized))
        form.adjustSize();
    const int widthTwips = width.value_or(form.width() * twipsX);
    const int heightTwips = height.value_or(form.height() * twipsY);
    QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize();
    const int leftTwips = left.value_or(screenSize.width() * twipsX / 2 - widthTwips / 2);
    const int topTwips = top.value_or(screenSize.height() * twipsY / 2 - heightTwips / 2);
    if (width || height)
        form.resize(widthTwips / twipsX, heightTwips / twipsY);
    form.move(leftTwips / twipsX, topTwips / twipsY);
}

// Takes the application bar out of the top-most layer for as long as it lives, unless an outer
// dialog already did.
class BarHold
{
public:
    explicit BarHold(Globals& globals)
        : m_globals(globals), m_holding(globals.TutorTopmost && !globals.BarTopmostHeld)
    {
        if (m_holding)
            SetBarTopmost(false);
    }
    ~BarHold()
    {
        if (m_holding)
            SetBarTopmost(true);
    }
    BarHold(const BarHold&) = delete;
    BarHold& operator=(const BarHold&) = delete;

private:
    void SetBarTopmost(bool topmost)
    {
        if (m_globals.SetBarTopmost)
            m_globals.SetBarTopmost(topmost);
        m_globals.BarTopmostHeld = !topmost;
    }

    Globals& m_globals;
    bool m_holding;
};

} // namespace

int ShowDialog(QWidget& form, bool modal, std::optional<int> left, std::optional<int> top,
               std::optional<int> width, std::optional<int> height)
{
    Globals& globals = appGlobals();
    const int remembered = globals.DialogResult;
    globals.DialogResult = Cancelled;
    QPointer<QWidget> alive(&form);
    auto* loadable = dynamic_cast<DialogForm*>(&form);
    // A form that closes itself while loading is cancelled, not an error.
    if ((loadable && !loadable->LoadForm()) || !alive) {
        globals.DialogResult = remembered;
        return Cancelled;
    }
    Place(form, left, top, width, height);
    appDialogs().ResetMousePointer();
    {
        BarHold hold(globals);
        if (!form.isVisible()) {
            if (modal) {
                const bool wasUp = std::exchange(globals.ModalDialogUp, true);
                RunModal(form);
                globals.ModalDialogUp = wasUp;
            } else {
                form.show();
            }
        }
    }
    if (modal && globals.RepaintBar)
        globals.RepaintBar();
    const int result = globals.DialogResult;
    globals.DialogResult = remembered;
    return result;
}
