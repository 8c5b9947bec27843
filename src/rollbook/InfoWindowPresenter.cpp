#include "InfoWindowPresenter.h"

#include "InfoWindow.h"

void InfoWindowPresenter::present(const InfoContent& content)
{
    InfoWindow window(m_parent);
    window.setContent(content);
    window.exec();
}
