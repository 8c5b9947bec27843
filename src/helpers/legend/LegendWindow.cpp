#include "LegendWindow.h"

#include "LegendTexts.h"
#include "workspace/MapPictures.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

LegendWindow::LegendWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool), m_heading(new QLabel(this)), m_rows(new QListWidget(this))
{
    setWindowTitle(QStringLiteral("Symbol Legend"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setWordWrap(true);
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setSelectionMode(QAbstractItemView::NoSelection);
    m_rows->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_rows);
    resize(360, 480);
}

void LegendWindow::ShowPictures(int imageMode)
{
    if (imageMode != m_imageMode)
        FillRows(imageMode);
    show();
    raise();
}

void LegendWindow::FillRows(int imageMode)
{
    const MapPictures& pictures = MapPictures::Shared();
    const QList<QIcon> icons = pictures.Icons(imageMode);
    m_heading->setText(LegendHeading(imageMode));
    m_rows->clear();
    m_rows->setIconSize(pictures.Size(imageMode));
    for (int index = 1; index <= icons.size(); ++index)
        new QListWidgetItem(icons[index - 1], LegendText(imageMode, index),
                            m_rows); // the list owns it
    m_imageMode = imageMode;
    FitWidthToRows();
}

// Every line is read whole, so the window is never narrower than the longest one.
void LegendWindow::FitWidthToRows()
{
    const int scrollBar = m_rows->verticalScrollBar()->sizeHint().width();
    m_rows->setMinimumWidth(m_rows->sizeHintForColumn(0) + 2 * m_rows->frameWidth() + scrollBar);
    resize(qMax(width(), minimumSizeHint().width()), height());
}
