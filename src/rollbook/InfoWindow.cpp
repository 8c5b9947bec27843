#include "InfoWindow.h"

#include "InfoContent.h"
#include "ui_InfoWindow.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace {

// The designed rows: a caption over its field, the Ok button beside the first field.
constexpr int LabelLeft = 5;
constexpr int FieldLeft = 25;
constexpr int FirstLabelWidth = 330;
constexpr int SecondLabelWidth = 404;
constexpr int FirstFieldWidth = 288;
constexpr int SecondFieldWidth = 376;
constexpr int LabelHeight = 16;
constexpr int FieldHeight = 21;
constexpr int GapBetweenRows = 10;
constexpr int OkLeft = 342;
constexpr int OkAboveField = 1;
constexpr int OkBelowField = 3;
constexpr QSize OkSize(59, 25);
constexpr int WindowWidth = 414;
constexpr int BottomMargin = 3;

QString fieldName(const QString& label)
{
    QString name = label.trimmed();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

int PlaceLabel(QLabel& label, int top, int width)
{
    const int height = std::max(LabelHeight, label.heightForWidth(width));
    label.setGeometry(LabelLeft, top, width, height);
    return top + height;
}

// A field is one line of text inside its frame.
int PlaceField(QLineEdit& field, int top, int width)
{
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int height = std::max(FieldHeight, field.fontMetrics().height() + 2 * frame);
    field.setGeometry(FieldLeft, top, width, height);
    return top + height;
}

// Room for the button's text inside the style's frame and margins.
QSize Needs(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, text, &button);
}

} // namespace

InfoWindow::InfoWindow(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::InfoWindow>())
{
    m_ui->setupUi(this);
    // A long course name in the caption, or a larger font, takes more lines.
    m_ui->firstLabel->setWordWrap(true);
    m_ui->secondLabel->setWordWrap(true);
    placeRows();
    m_ui->okButton->setFocus();
}

// The designed places, moved down as far as the texts need in the current font.
void InfoWindow::placeRows()
{
    int top = PlaceLabel(*m_ui->firstLabel, 0, FirstLabelWidth);
    const int fieldTop = top;
    top = PlaceField(*m_ui->firstField, top, FirstFieldWidth);
    QPushButton* ok = m_ui->okButton;
    ok->setGeometry(QRect(QPoint(OkLeft, fieldTop - OkAboveField), OkSize.expandedTo(Needs(*ok))));
    const int okBottom = ok->geometry().bottom() + 1;
    top = PlaceLabel(*m_ui->secondLabel, std::max(top, okBottom - OkBelowField) + GapBetweenRows,
                     SecondLabelWidth);
    top = PlaceField(*m_ui->secondField, top, SecondFieldWidth);
    setFixedSize(std::max(WindowWidth, ok->geometry().right() + 1 + 13), top + BottomMargin);
}

void InfoWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        placeRows();
}

InfoWindow::~InfoWindow() = default;

void InfoWindow::setContent(const InfoContent& content)
{
    setWindowTitle(content.caption);
    m_ui->firstLabel->setText(content.firstLabel);
    m_ui->firstField->setText(content.firstText);
    m_ui->secondLabel->setText(content.secondLabel);
    m_ui->secondField->setText(content.secondText);
    // Each field is read by the label above it, without its colon.
    m_ui->firstField->setAccessibleName(fieldName(content.firstLabel));
    m_ui->secondField->setAccessibleName(fieldName(content.secondLabel));
    placeRows();
}
