#include "InfoWindow.h"

#include "InfoContent.h"
#include "ui_InfoWindow.h"

InfoWindow::InfoWindow(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::InfoWindow>())
{
    m_ui->setupUi(this);
    setFixedSize(414, 87);
    m_ui->okButton->setFocus();
}

InfoWindow::~InfoWindow() = default;

void InfoWindow::setContent(const InfoContent& content)
{
    setWindowTitle(content.caption);
    m_ui->firstLabel->setText(content.firstLabel);
    m_ui->firstField->setText(content.firstText);
    m_ui->secondLabel->setText(content.secondLabel);
    m_ui->secondField->setText(content.secondText);
}
