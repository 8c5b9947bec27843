// Draws the guide: a friendly owl in a graduation cap, on a transparent ground so the window's
// own colour shows around it. Run by scripts/make-guide-picture.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Outline(60, 42, 30);

void Eye(QPainter& p, QPointF centre)
{
    p.setPen(QPen(Outline, 3));
    p.setBrush(QColor(255, 214, 120));
    p.drawEllipse(centre, 40, 40);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, 31, 31);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 25));
    p.drawEllipse(centre + QPointF(3, 4), 17, 17);
    p.setBrush(Qt::white);
    p.drawEllipse(centre + QPointF(-4, -4), 6, 6);
}

void Body(QPainter& p)
{
    p.setPen(QPen(Outline, 4));
    p.setBrush(QColor(150, 100, 62));
    p.drawEllipse(QRectF(70, 150, 260, 330)); // body
    p.setBrush(QColor(240, 214, 170));
    p.drawEllipse(QRectF(120, 260, 160, 200)); // belly
    p.setPen(QPen(QColor(200, 165, 120), 3));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const QPointF c(160 + col * 40 - (row % 2) * 20, 320 + row * 40);
            p.drawArc(QRectF(c.x() - 14, c.y() - 10, 28, 20), 200 * 16, 140 * 16);
        }
}

void Wings(QPainter& p)
{
    p.setPen(QPen(Outline, 4));
    p.setBrush(QColor(120, 78, 46));
    QPainterPath left;
    left.moveTo(85, 260);
    left.cubicTo(30, 300, 40, 400, 100, 430);
    left.cubicTo(95, 360, 110, 300, 85, 260);
    p.drawPath(left);
    // The right wing waves hello.
    QPainterPath right;
    right.moveTo(312, 250);
    right.cubicTo(370, 230, 390, 170, 372, 120);
    right.cubicTo(350, 170, 320, 200, 300, 215);
    right.closeSubpath();
    p.drawPath(right);
}

void Face(QPainter& p)
{
    p.setPen(QPen(Outline, 4));
    p.setBrush(QColor(170, 118, 75));
    p.drawEllipse(QRectF(90, 120, 220, 170)); // head
    Eye(p, {155, 200});
    Eye(p, {245, 200});
    QPainterPath beak;
    beak.moveTo(185, 230);
    beak.lineTo(215, 230);
    beak.lineTo(200, 262);
    beak.closeSubpath();
    p.setPen(QPen(Outline, 3));
    p.setBrush(QColor(245, 160, 40));
    p.drawPath(beak);
    p.setPen(QPen(QColor(220, 110, 90, 160), 0));
    p.setBrush(QColor(235, 130, 110, 120));
    p.drawEllipse(QPointF(118, 248), 14, 9); // cheeks
    p.drawEllipse(QPointF(282, 248), 14, 9);
}

void Cap(QPainter& p)
{
    p.setPen(QPen(Outline, 3));
    p.setBrush(QColor(45, 55, 80));
    p.drawRect(QRectF(150, 100, 100, 36));
    QPolygonF board;
    board << QPointF(200, 60) << QPointF(300, 95) << QPointF(200, 128) << QPointF(100, 95);
    p.drawPolygon(board);
    p.setPen(QPen(QColor(250, 200, 60), 4));
    p.drawLine(QPointF(200, 94), QPointF(290, 110));
    p.drawLine(QPointF(290, 110), QPointF(292, 150));
    p.setBrush(QColor(250, 200, 60));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(292, 156), 7, 10);
}

void BookAndFeet(QPainter& p)
{
    p.setPen(QPen(Outline, 4));
    p.setBrush(QColor(190, 60, 55));
    p.drawRoundedRect(QRectF(60, 470, 280, 34), 6, 6);
    p.setBrush(QColor(250, 246, 232));
    p.drawRect(QRectF(70, 462, 260, 12));
    p.setBrush(QColor(245, 160, 40));
    for (int x : {150, 230}) {
        p.drawEllipse(QRectF(x - 24, 448, 22, 20));
        p.drawEllipse(QRectF(x - 8, 450, 22, 20));
        p.drawEllipse(QRectF(x + 8, 448, 22, 20));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    // Drawn at twice the size it is shown, so it stays sharp on dense screens.
    QImage image(400, 520, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    Body(p);
    Wings(p);
    Face(p);
    Cap(p);
    BookAndFeet(p);
    p.end();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
