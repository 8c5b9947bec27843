#include "WholeTexts.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace {

// The access key a caption marks with "&" ("&&" is a plain ampersand); none when unmarked.
QChar AccessKey(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) != QLatin1Char('&'))
            return caption.at(i + 1).toLower();
        ++i;
    }
    return {};
}

QString TextOf(const QWidget& control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(&control))
        return box->text().isEmpty() ? QStringLiteral("(text box)") : box->text();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->text();
    return {};
}

// Room for the text inside the style's frame and margins. The style's smallest width for a
// button with text (80 pixels in Fusion) is left out: it is about looks, not about the text.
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

// A line of text inside the box's frame.
QSize LineEditNeeds(const QLineEdit& box)
{
    const QMargins margins = box.textMargins();
    const int frame = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    return {box.width(), box.fontMetrics().height() + 2 * frame + margins.top() + margins.bottom()};
}

QSize Needed(const QWidget& control)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(&control))
        return LineEditNeeds(*box);
    if (const auto* label = qobject_cast<const QLabel*>(&control); label && label->wordWrap())
        return {label->width(), label->heightForWidth(label->width())};
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return ButtonNeeds(*button);
    return control.sizeHint();
}

QString Describe(const QWidget& window, const QWidget& control, const QString& problem)
{
    QString text = TextOf(control);
    if (text.size() > 60)
        text = text.left(57) + QStringLiteral("...");
    const QString windowName =
        window.windowTitle().isEmpty() ? window.objectName() : window.windowTitle();
    return QStringLiteral("window \"%1\" (%2), %3 \"%4\" \"%5\": %6")
        .arg(windowName, QLatin1String(window.metaObject()->className()),
             QLatin1String(control.metaObject()->className()), control.objectName(), text, problem);
}

QString Size(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// The part of the window the control's ancestors leave visible, in window coordinates.
QRect VisibleArea(const QWidget& control, const QWidget& window)
{
    QRect area = window.rect();
    for (const QWidget* holder = control.parentWidget(); holder && holder != &window;
         holder = holder->parentWidget())
        area &= QRect(holder->mapTo(&window, QPoint(0, 0)), holder->size());
    return area;
}

QString Problem(const QWidget& window, const QWidget& control)
{
    const QSize needed = Needed(control);
    if (needed.width() > control.width() || needed.height() > control.height())
        return QStringLiteral("needs %1, has %2").arg(Size(needed), Size(control.size()));
    const QRect placed(control.mapTo(&window, QPoint(0, 0)), control.size());
    const QRect area = VisibleArea(control, window);
    if (!area.contains(placed)) {
        return QStringLiteral("lies at %1,%2 %3 outside %4,%5 %6")
            .arg(placed.x())
            .arg(placed.y())
            .arg(Size(placed.size()))
            .arg(area.x())
            .arg(area.y())
            .arg(Size(area.size()));
    }
    return {};
}

QFont& DefaultFont()
{
    static QFont font = QApplication::font();
    return font;
}

} // namespace

QStringList CutTexts(const QWidget& window)
{
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (TextOf(*control).isEmpty() || !control->isVisibleTo(&window) || control->isWindow())
            continue;
        const QString problem = Problem(window, *control);
        if (!problem.isEmpty())
            cut.append(Describe(window, *control, problem));
    }
    return cut;
}

ScaledFont::ScaledFont(double scale)
{
    QFont font = DefaultFont();
    font.setPointSizeF(font.pointSizeF() * scale);
    QApplication::setFont(font);
}

ScaledFont::~ScaledFont()
{
    QApplication::setFont(DefaultFont());
}

// Two controls with one access key, where the key reaches neither; and a label with a key but
// nothing to give the focus to, which draws its "&" as it is.
QStringList AccessKeyFaults(const QWidget& window)
{
    QStringList faults;
    QMap<QChar, QString> owners;
    const auto claim = [&](const QWidget* control, const QString& caption) {
        const QChar key = AccessKey(caption);
        if (key.isNull() || !control->isVisibleTo(&window))
            return;
        if (owners.contains(key))
            faults.append(QStringLiteral("\"%1\" and \"%2\" share Alt+%3")
                              .arg(owners.value(key), caption, key.toUpper()));
        owners.insert(key, caption);
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        claim(button, button->text());
    // A menu bar's menus answer Alt and their letter in the same window.
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
        for (const QAction* action : bar->actions())
            claim(bar, action->text());
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::RichText || !label->isVisibleTo(&window))
            continue;
        if (!label->buddy() && !AccessKey(label->text()).isNull())
            faults.append(
                QStringLiteral("\"%1\" shows its \"&\": it has no buddy").arg(label->text()));
        else if (label->buddy())
            claim(label, label->text());
    }
    return faults;
}

// What a screen reader gets from a window: every control that takes the focus has a name, and
// every button something to do.
QStringList UnnamedControls(QWidget& window)
{
    QStringList faults;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->focusPolicy() == Qt::NoFocus ||
            !control->isEnabled())
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (!accessible || !accessible->isValid())
            continue;
        // Composite controls give the focus to a part of them, which is checked on its own.
        if (control->focusProxy())
            continue;
        const QString described =
            QStringLiteral("%1 %2 (%3)")
                .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(),
                     accessible->text(QAccessible::Description));
        if (accessible->text(QAccessible::Name).trimmed().isEmpty())
            faults.append(described + QStringLiteral(" has no name"));
        const QAccessible::Role role = accessible->role();
        const bool button = role == QAccessible::Button || role == QAccessible::CheckBox ||
                            role == QAccessible::RadioButton;
        if (button && (!accessible->actionInterface() ||
                       accessible->actionInterface()->actionNames().isEmpty()))
            faults.append(described + QStringLiteral(" is a button that does nothing"));
    }
    return faults;
}
