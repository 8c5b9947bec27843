#pragma once

#include "Warnings.h"

#include <QPointer>
#include <QWidget>

// Shows each warning as a warning message box with an OK button, titled with the
// application's title.
class MessageBoxWarnings : public Warnings
{
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    void warn(const QString& text) override;

private:
    QPointer<QWidget> m_parent;
};
