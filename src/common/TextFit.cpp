#include "common/TextFit.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <limits>

namespace {

const QString KeeperName = QStringLiteral("TextFitKeeper");
const char* const AllTextsProperty = "textFitAllTexts";

// Every growth fixes one control for good, so this only stops a window that keeps growing.
constexpr int MostGrowths = 500;

// The controls whose text must show whole: labels and buttons of every kind that carry text,
// and the boxes the student types into.
bool ShowsText(const QWidget& widget)
{
    if (qobject_cast<const QLineEdit*>(&widget))
        return true;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return !label->text().isEmpty() || label->property(AllTextsProperty).isValid();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return !button->text().isEmpty();
    return false;
}

bool PlacedByLayout(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    return parent && parent->layout();
}

// A push button needs room for its text (and icon) inside the style's frame and margins; the
// style's smallest width for buttons with text is a matter of looks, not of the text.
QSize ButtonNeeds(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    if (button.isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button.autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    QSize content = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    if (!button.icon().isNull()) {
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        content.rwidth() += button.iconSize().width() + 4;
        content.setHeight(std::max(content.height(), button.iconSize().height()));
    }
    return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, content, &button);
}

QSize LabelNeeds(const QLabel& label)
{
    if (label.wordWrap())
        return {label.width(), label.heightForWidth(label.width())};
    return label.sizeHint();
}

// A label that takes turns showing several texts needs room for the largest of them.
QSize LabelNeedsForAll(const QLabel& label)
{
    const QStringList texts = label.property(AllTextsProperty).toStringList();
    if (texts.isEmpty())
        return LabelNeeds(label);
    auto& shown = const_cast<QLabel&>(label);
    const QString current = label.text();
    const QSignalBlocker quiet(&shown);
    QSize needed = LabelNeeds(label);
    for (const QString& text : texts) {
        shown.setText(text);
        needed = needed.expandedTo(LabelNeeds(label));
    }
    shown.setText(current);
    return needed;
}

// A text box needs the height of a line of text inside its frame; its width is the designer's.
QSize LineEditNeeds(const QLineEdit& box)
{
    const QMargins margins = box.textMargins();
    const int frame = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    return {box.width(), box.fontMetrics().height() + 2 * frame + margins.top() + margins.bottom()};
}

// What the control needs: a wrapping label its height for its width, a push button room for its
// text, a text box room for a line, anything else its size hint.
QSize NeededSize(const QWidget& control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(&control))
        return LineEditNeeds(*box);
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return LabelNeedsForAll(*label);
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return ButtonNeeds(*button);
    return control.sizeHint();
}

bool Lacks(const QWidget& control)
{
    const QSize needed = NeededSize(control);
    return needed.width() > control.width() || needed.height() > control.height();
}

// A plain panel or frame holding designed controls: it moves its controls along when it moves
// and must grow when they are pushed past its edge. Composite widgets (lists, boxes) are not.
bool HoldsDesignedControls(const QWidget& widget)
{
    if (widget.layout())
        return false;
    if (qobject_cast<const QGroupBox*>(&widget))
        return true;
    const QLatin1String className(widget.metaObject()->className());
    return className == QLatin1String("QWidget") || className == QLatin1String("QFrame");
}

QRect WindowRect(const QWidget& widget, const QWidget& window)
{
    return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

// One growth of a control along one axis: from its old far edge (the line) on, by delta pixels.
struct Growth
{
    Qt::Orientation axis;
    int line;
    int delta;

    int Start(const QRect& rect) const { return axis == Qt::Vertical ? rect.top() : rect.left(); }
    int End(const QRect& rect) const
    {
        return axis == Qt::Vertical ? rect.bottom() + 1 : rect.right() + 1;
    }
    // The control's span across the axis, to tell what stands in its way.
    bool Crosses(const QRect& a, const QRect& b) const
    {
        return axis == Qt::Vertical ? a.left() <= b.right() && b.left() <= a.right()
                                    : a.top() <= b.bottom() && b.top() <= a.bottom();
    }
    QPoint Offset() const { return axis == Qt::Vertical ? QPoint(0, delta) : QPoint(delta, 0); }
    QSize Grown(const QSize& size) const
    {
        return axis == Qt::Vertical ? QSize(size.width(), size.height() + delta)
                                    : QSize(size.width() + delta, size.height());
    }
};

// Moves what stands wholly past the line and stretches the panels the line crosses, below
// parent, whose top left corner is at origin in window coordinates.
void MakeRoom(QWidget& parent, QPoint origin, const Growth& growth)
{
    if (parent.layout())
        return;
    const QList<QWidget*> children = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        const QRect rect = child->geometry().translated(origin);
        if (growth.Start(rect) >= growth.line) {
            child->move(child->pos() + growth.Offset());
        } else if (growth.End(rect) >= growth.line && HoldsDesignedControls(*child)) {
            child->resize(growth.Grown(child->size()));
            MakeRoom(*child, rect.topLeft(), growth);
        }
    }
}

void GrowWindow(QWidget& window, const Growth& growth)
{
    const QSize size = growth.Grown(window.size());
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(size);
    else
        window.resize(size);
}

int Extent(const QSize& size, Qt::Orientation axis)
{
    return axis == Qt::Vertical ? size.height() : size.width();
}

// The room the group may take without pushing anything: the designed gap to the nearest control
// in its way (less a little air), and the inside of every panel holding it.
int FreeRoom(QWidget& window, const QList<QWidget*>& group, const Growth& growth)
{
    constexpr int Air = 2;
    int room = std::numeric_limits<int>::max();
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (QWidget* member : group) {
        const QRect grown = WindowRect(*member, window);
        for (QWidget* other : all) {
            if (other->isWindow() || group.contains(other) || other->isAncestorOf(member) ||
                member->isAncestorOf(other))
                continue;
            const QRect rect = WindowRect(*other, window);
            if (growth.Start(rect) >= growth.line && growth.Crosses(rect, grown))
                room = std::min(room, growth.Start(rect) - growth.line - Air);
        }
        for (QWidget* holder = member->parentWidget(); holder; holder = holder->parentWidget()) {
            const QRect inside = holder->contentsRect().translated(
                holder == &window ? QPoint(0, 0) : holder->mapTo(&window, QPoint(0, 0)));
            room = std::min(room, growth.End(inside) - growth.line);
            if (holder == &window)
                break;
        }
    }
    return std::max(0, room);
}

// Grows every control of the group to what it needs along the axis. They share their far edge,
// so what stands past it is pushed once, by the largest growth less the room already there.
void Grow(QWidget& window, const QList<QWidget*>& group, Qt::Orientation axis)
{
    Growth growth{axis, 0, 0};
    for (QWidget* control : group) {
        const int lacking = Extent(NeededSize(*control), axis) - Extent(control->size(), axis);
        growth.delta = std::max(growth.delta, lacking);
    }
    if (growth.delta <= 0)
        return;
    growth.line = growth.End(WindowRect(*group.front(), window));
    growth.delta -= std::min(growth.delta, FreeRoom(window, group, growth));
    for (QWidget* control : group) {
        const QSize needed = NeededSize(*control);
        control->resize(axis == Qt::Vertical
                            ? QSize(control->width(), std::max(control->height(), needed.height()))
                            : QSize(std::max(control->width(), needed.width()), control->height()));
    }
    if (growth.delta == 0)
        return;
    MakeRoom(window, QPoint(0, 0), growth);
    GrowWindow(window, growth);
}

// The controls of the window that show text and that we place.
QList<QWidget*> PlacedTextControls(QWidget& window, const QSet<QWidget*>& beyondHelp)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (ShowsText(*widget) && !PlacedByLayout(*widget) && widget->isVisibleTo(&window) &&
            !beyondHelp.contains(widget))
            controls.append(widget);
    }
    return controls;
}

bool LacksAlong(const QWidget& control, Qt::Orientation axis)
{
    return Extent(NeededSize(control), axis) > Extent(control.size(), axis);
}

// The first control in reading order whose text does not fit, or nullptr.
QWidget* FirstLacking(QWidget& window, const QList<QWidget*>& controls)
{
    QWidget* first = nullptr;
    QPoint firstAt;
    for (QWidget* widget : controls) {
        if (!Lacks(*widget))
            continue;
        const QPoint at = widget->mapTo(&window, QPoint(0, 0));
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = widget;
            firstAt = at;
        }
    }
    return first;
}

// The lacking controls whose far edge along the axis is the control's: a row of buttons, a
// column of captions.
QList<QWidget*> SameEdge(QWidget& window, QWidget& control, const QList<QWidget*>& controls,
                         Qt::Orientation axis)
{
    const Growth probe{axis, 0, 0};
    const int edge = probe.End(WindowRect(control, window));
    QList<QWidget*> group{&control};
    for (QWidget* other : controls) {
        if (other != &control && LacksAlong(*other, axis) &&
            probe.End(WindowRect(*other, window)) == edge)
            group.append(other);
    }
    return group;
}

// Refits its window before it is shown and after its font changed. A window learns of a new
// font after all its controls did, so their sizes are the new ones by then.
class TextFitKeeper : public QObject
{
public:
    explicit TextFitKeeper(QWidget& window) : QObject(&window), m_window(window)
    {
        setObjectName(KeeperName);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_window &&
            (event->type() == QEvent::Show || event->type() == QEvent::FontChange))
            TextFit::FitTexts(m_window);
        return false;
    }

private:
    QWidget& m_window;
};

// Widens a window narrower than its caption: a window laid out by a box gets a strut, one of
// designed places grows at its right.
void FitCaption(QWidget& window)
{
    const int lacking = TextFit::CaptionWidth(window) - window.width();
    if (lacking <= 0)
        return;
    if (auto* box = qobject_cast<QBoxLayout*>(window.layout());
        box && (box->direction() == QBoxLayout::TopToBottom ||
                box->direction() == QBoxLayout::BottomToTop)) {
        box->addStrut(TextFit::CaptionWidth(window) - box->contentsMargins().left() -
                      box->contentsMargins().right());
        box->activate();
    } else if (window.layout()) {
        window.setMinimumWidth(TextFit::CaptionWidth(window));
    } else {
        GrowWindow(window, Growth{Qt::Horizontal, window.width(), lacking});
    }
}

} // namespace

namespace TextFit {

int CaptionWidth(const QWidget& window)
{
    if (!window.isWindow() || window.windowTitle().isEmpty() ||
        window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return 0;
    QFont title = window.font();
    title.setBold(true);
    const QFontMetrics metrics(title);
    // An icon, three buttons and the frame's margins, each about a line of the title high.
    constexpr int ButtonsAndIcon = 4;
    const int room = ButtonsAndIcon * (metrics.height() + 6) + 24;
    return metrics.horizontalAdvance(window.windowTitle()) + room;
}

void FitTexts(QWidget& window)
{
    FitCaption(window);
    // A control held to a fixed size cannot grow; the others still can.
    QSet<QWidget*> beyondHelp;
    for (int growths = 0; growths < MostGrowths; ++growths) {
        const QList<QWidget*> controls = PlacedTextControls(window, beyondHelp);
        QWidget* control = FirstLacking(window, controls);
        if (!control)
            return;
        for (const Qt::Orientation axis : {Qt::Vertical, Qt::Horizontal}) {
            if (LacksAlong(*control, axis))
                Grow(window, SameEdge(window, *control, controls, axis), axis);
        }
        if (Lacks(*control))
            beyondHelp.insert(control);
    }
}

void ShowsInTurn(QLabel& label, const QStringList& texts)
{
    label.setProperty(AllTextsProperty, texts);
}

void KeepTextsFitted(QWidget& window)
{
    if (!window.findChild<QObject*>(KeeperName, Qt::FindDirectChildrenOnly))
        new TextFitKeeper(window); // owned by the window
    FitTexts(window);
}

} // namespace TextFit
