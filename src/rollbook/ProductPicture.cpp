#include "ProductPicture.h"

#include "RollbookColours.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

QColor colour(const RollbookRgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

} // namespace

ProductPicture::ProductPicture(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // A screen reader reads no picture: the name says what pressing it opens.
    setAccessibleName(u"Korilo Info"_s);
    setAccessibleDescription(u"Click on Image for Info"_s);
}

void ProductPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter);
    if (hasFocus()) {
        painter.setPen(QPen(colour(RollbookColours::PictureTitle.text), 2, Qt::DotLine));
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
    const QRectF area = rect();
    const qreal bookWidth = area.height() * 1.1;
    drawBook(painter, QRectF(area.left() + area.height() * 0.12, area.top() + area.height() * 0.2,
                             bookWidth, area.height() * 0.6));
    drawTitle(painter, area.adjusted(bookWidth + area.height() * 0.25, 0, 0, 0));
}

void ProductPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

void ProductPicture::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The focus shows as a frame, since the picture has no text to underline.
void ProductPicture::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void ProductPicture::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void ProductPicture::drawBackground(QPainter& painter) const
{
    QLinearGradient sky(rect().topLeft(), rect().bottomRight());
    sky.setColorAt(0.0, colour(RollbookColours::SkyTop));
    sky.setColorAt(1.0, colour(RollbookColours::SkyBottom));
    painter.fillRect(rect(), sky);
}

// An open book: two pages bent towards the spine, with a few lines of text on each.
void ProductPicture::drawBook(QPainter& painter, const QRectF& area) const
{
    const qreal spineX = area.center().x();
    const qreal sag = area.height() * 0.12;
    painter.setPen(QPen(QColor(0x1b, 0x2a, 0x3a), 1.5));
    for (const qreal outerX : {area.left(), area.right()}) {
        QPainterPath page;
        page.moveTo(spineX, area.top() + sag);
        page.quadTo((spineX + outerX) / 2, area.top() - sag, outerX, area.top());
        page.lineTo(outerX, area.bottom() - sag);
        page.quadTo((spineX + outerX) / 2, area.bottom() - 2 * sag, spineX, area.bottom());
        page.closeSubpath();
        painter.fillPath(page, QColor(0xfb, 0xf6, 0xe9));
        painter.drawPath(page);
    }
    painter.setPen(QPen(QColor(0x9a, 0xa7, 0xb4), 1));
    const qreal margin = area.width() * 0.08;
    for (int line = 1; line <= 4; ++line) {
        const qreal y = area.top() + sag + line * (area.height() - 3 * sag) / 5;
        painter.drawLine(QPointF(area.left() + margin, y), QPointF(spineX - margin, y));
        painter.drawLine(QPointF(spineX + margin, y), QPointF(area.right() - margin, y));
    }
}

void ProductPicture::drawTitle(QPainter& painter, const QRectF& area) const
{
    QFont titleFont = font();
    titleFont.setBold(true);
    titleFont.setPixelSize(qMax(1, qRound(area.height() * 0.3)));
    painter.setFont(titleFont);
    painter.setPen(colour(RollbookColours::PictureTitle.text));
    const QRectF upperHalf(area.left(), area.top(), area.width(), area.height() * 0.58);
    painter.drawText(upperHalf, Qt::AlignLeft | Qt::AlignBottom, u"Korilo"_s);

    QFont subtitleFont = font();
    subtitleFont.setPixelSize(qMax(1, qRound(area.height() * 0.13)));
    painter.setFont(subtitleFont);
    painter.setPen(colour(RollbookColours::PictureSubtitle.text));
    const QRectF lowerHalf(area.left(), upperHalf.bottom(), area.width(),
                           area.height() - upperHalf.height());
    painter.drawText(lowerHalf, Qt::AlignLeft | Qt::AlignTop, u"Workshop"_s);
}
