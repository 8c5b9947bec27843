#include "workspace/ToolTip.h"

#include "common/ErrorLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace {

constexpr int TwipsPerPixel = 15;
const QString DefaultName = QStringLiteral("Korilo tool tips");

QString ToolText(const QWidget& tool, const std::optional<QString>& given)
{
    if (given)
        return *given;
    const QString tag = tool.property("tag").toString();
    return tag.isEmpty() ? tool.objectName() : tag;
}

Qt::MouseButton ButtonOf(int button)
{
    switch (button) {
    case 1:
        return Qt::LeftButton;
    case 2:
        return Qt::RightButton;
    case 4:
        return Qt::MiddleButton;
    }
    return Qt::NoButton;
}

// The Shift argument of a mouse event: 1 Shift, 2 Ctrl, 4 Alt.
Qt::KeyboardModifiers ModifiersOf(int shift)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, shift & 1);
    modifiers.setFlag(Qt::ControlModifier, shift & 2);
    modifiers.setFlag(Qt::AltModifier, shift & 4);
    return modifiers;
}

} // namespace

ToolTip::ToolTip() = default;

ToolTip::~ToolTip()
{
    HideOwnTip();
    ForgetTools();
}

void ToolTip::Enabled(bool enabled)
{
    if (!m_inited) {
        m_enabled = enabled;
        return;
    }
    if (!enabled)
        HideOwnTip();
    m_enabled = enabled;
    ApplyTexts();
}

bool ToolTip::Init(QWidget* parent, std::optional<bool> alwaysTip, std::optional<QString> name)
{
    if (m_inited) {
        DebugMessage(QStringLiteral("Already created tooltips control"));
        return true;
    }
    setObjectName(name.value_or(DefaultName));
    if (parent && alwaysTip.value_or(false))
        parent->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
    m_inited = true;
    Enabled(true);
    return true;
}

bool ToolTip::AddTool(QWidget* tool, std::optional<QString> toolTip)
{
    if (!m_inited)
        return false;
    if (!tool) {
        DebugMessage(QStringLiteral("Failed to add tool"));
        return false;
    }
    const QString text = ToolText(*tool, toolTip);
    if (Tool* known = FindTool(tool)) {
        known->text = text;
    } else {
        m_tools.append({tool, text});
        tool->installEventFilter(this);
    }
    ApplyTexts();
    return true;
}

void ToolTip::MouseMove(QWidget* tool, int button, int shift, int x, int y)
{
    Relay(MouseKind::Move, tool, button, shift, x, y);
}

void ToolTip::MouseDown(QWidget* tool, int button, int shift, int x, int y)
{
    Relay(MouseKind::Down, tool, button, shift, x, y);
}

void ToolTip::MouseUp(QWidget* tool, int button, int shift, int x, int y)
{
    Relay(MouseKind::Up, tool, button, shift, x, y);
}

bool ToolTip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    const Tool* tool = FindTool(watched);
    if (!tool)
        return QObject::eventFilter(watched, event);
    if (Enabled()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), tool->text, tool->widget, tool->widget->rect());
    }
    return true;
}

ToolTip::Tool* ToolTip::FindTool(const QObject* widget)
{
    for (Tool& tool : m_tools) {
        if (tool.widget && tool.widget == widget)
            return &tool;
    }
    return nullptr;
}

void ToolTip::Relay(MouseKind kind, QWidget* tool, int button, int shift, int x, int y)
{
    if (!m_inited)
        return;
    const Qt::MouseButton pressed = kind == MouseKind::Move ? Qt::NoButton : ButtonOf(button);
    if (kind != MouseKind::Move && pressed == Qt::NoButton) {
        DebugMessage(QStringLiteral("Unknown button: ") + QString::number(button));
        return;
    }
    if (!tool)
        return;
    const QPointF at(x / TwipsPerPixel, y / TwipsPerPixel);
    if (kind == MouseKind::Move) {
        // Qt follows the pointer itself; only leaving the tool closes its tip early.
        const Tool* known = FindTool(tool);
        if (known && ShowsTipOf(*known) && !tool->rect().contains(at.toPoint()))
            QToolTip::hideText();
        return;
    }
    // The tip window watches the application's button events and closes on them; the event goes
    // to this object, so the tool's own handlers do not see it twice.
    QMouseEvent event(kind == MouseKind::Down ? QEvent::MouseButtonPress
                                              : QEvent::MouseButtonRelease,
                      at, tool->mapToGlobal(at), pressed,
                      kind == MouseKind::Down ? pressed : Qt::NoButton, ModifiersOf(shift));
    QCoreApplication::sendEvent(this, &event);
}

bool ToolTip::ShowsTipOf(const Tool& tool) const
{
    return tool.widget && QToolTip::isVisible() && QToolTip::text() == tool.text;
}

void ToolTip::HideOwnTip()
{
    for (const Tool& tool : m_tools) {
        if (ShowsTipOf(tool)) {
            QToolTip::hideText();
            return;
        }
    }
}

void ToolTip::ApplyTexts()
{
    for (const Tool& tool : m_tools) {
        if (tool.widget)
            tool.widget->setToolTip(Enabled() ? tool.text : QString());
    }
}

void ToolTip::ForgetTools()
{
    for (const Tool& tool : m_tools) {
        if (!tool.widget)
            continue;
        tool.widget->removeEventFilter(this);
        if (tool.widget->toolTip() == tool.text)
            tool.widget->setToolTip(QString());
    }
    m_tools.clear();
}
