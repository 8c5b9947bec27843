#include "MessageBoxWarnings.h"

#include <QApplication>
#include <QMessageBox>

void MessageBoxWarnings::warn(const QString& text)
{
    QMessageBox::warning(m_parent, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
}
