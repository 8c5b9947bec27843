#include "workspace/HelpKey.h"

#include "common/HelpContextOwner.h"
#include "workspace/UserGuide.h"

#include <QKeyEvent>
#include <QWidget>

HelpKey::HelpKey(UserGuide& guide) : m_guide(guide)
{
}

int HelpKey::ContextOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        // A control with a topic of its own (a window's button) names it in this property.
        if (const int own = widget->property("helpContext").toInt(); own != 0)
            return own;
        if (const auto* owner = dynamic_cast<const HelpContextOwner*>(widget))
            return owner->HelpContext();
        // A dialog's parent window has a topic of its own, not the dialog's.
        if (widget->isWindow())
            break;
    }
    return 0;
}

bool HelpKey::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses reach the window system's window first and then the focused widget: only the
    // widget tells which of our windows the student is in.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    if (!key->isAutoRepeat())
        m_guide.Show(ContextOf(static_cast<QWidget*>(watched)));
    return true;
}
