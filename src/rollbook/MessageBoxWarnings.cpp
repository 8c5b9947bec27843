#include "MessageBoxWarnings.h"

#include "MessageBoxIcon.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxWarnings::warn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, m_parent);
    nameMessageBoxIcon(box);
    box.exec();
}
