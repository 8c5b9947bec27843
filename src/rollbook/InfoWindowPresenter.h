#pragma once

#include "InfoPresenter.h"

#include <QPointer>
#include <QWidget>

// Shows the information window over the directory window and waits until it is closed.
class InfoWindowPresenter : public InfoPresenter
{
public:
    void setParentWindow(QWidget* parent) { m_parent = parent; }
    void present(const InfoContent& content) override;

private:
    QPointer<QWidget> m_parent;
};
