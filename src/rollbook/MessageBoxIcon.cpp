#include "MessageBoxIcon.h"

#include <QLabel>
#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace {

QString iconName(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Information:
        return u"Information"_s;
    case QMessageBox::Warning:
        return u"Warning"_s;
    case QMessageBox::Critical:
        return u"Error"_s;
    case QMessageBox::Question:
        return u"Question"_s;
    case QMessageBox::NoIcon:
        break;
    }
    return {};
}

} // namespace

void nameMessageBoxIcon(QMessageBox& box)
{
    // Qt's own name for the label that shows the icon.
    if (auto* label = box.findChild<QLabel*>(u"qt_msgboxex_icon_label"_s))
        label->setAccessibleName(iconName(box.icon()));
}
