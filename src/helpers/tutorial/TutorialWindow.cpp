#include "TutorialWindow.h"

#include "TutorialPictures.h"
#include "ui_TutorialWindow.h"

TutorialWindow::TutorialWindow(TutorialContent content, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TutorialWindow>()), m_content(std::move(content))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setWindowTitle(QStringLiteral("Korilo Workshop Tutorial - ") + m_content.title);
    connect(m_ui->Next, &QPushButton::clicked, this, [this] { ShowPage(m_page + 1); });
    connect(m_ui->Back, &QPushButton::clicked, this, [this] { ShowPage(m_page - 1); });
    connect(m_ui->Close, &QPushButton::clicked, this, &QWidget::close);
    ShowPage(0);
}

TutorialWindow::~TutorialWindow() = default;

void TutorialWindow::ShowPage(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    m_page = index;
    const TutorialPage& page = m_content.pages.at(index);
    m_ui->Heading->setText(page.heading);
    m_ui->Text->setText(page.text);
    m_ui->Picture->setPixmap(DrawTutorialPicture(page.picture, m_ui->Picture->size()));
    // The picture shows what the page's heading names.
    m_ui->Picture->setAccessibleName(QStringLiteral("Picture: ") + page.heading);
    m_ui->PageNumber->setText(QStringLiteral("Page %1 of %2").arg(index + 1).arg(PageCount()));
    m_ui->Back->setEnabled(index > 0);
    m_ui->Next->setEnabled(index + 1 < PageCount());
    (index + 1 < PageCount() ? m_ui->Next : m_ui->Close)->setFocus();
}
