// Draws the program's own splash picture: a calm gradient with the product's name and an open
// book. Run by scripts/make-splash-picture; the program shows the PNG, so that its first window
// needs no fonts.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QImage picture(4785 / 15, 3930 / 15, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(28, 64, 112));
    sky.setColorAt(1, QColor(48, 140, 150));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(QPen(QColor(250, 246, 230), 3));
    painter.setBrush(QColor(250, 246, 230));
    const QPointF centre(picture.width() / 2.0, 95);
    painter.drawPolygon(QPolygonF({centre + QPointF(-70, -30), centre + QPointF(-4, -18),
                                   centre + QPointF(-4, 42), centre + QPointF(-70, 30)}));
    painter.drawPolygon(QPolygonF({centre + QPointF(70, -30), centre + QPointF(4, -18),
                                   centre + QPointF(4, 42), centre + QPointF(70, 30)}));
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPointSize(24);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 150, picture.width(), 40), Qt::AlignCenter,
                     QStringLiteral("Korilo Workshop"));
    QFont subtitle = title;
    subtitle.setPointSize(10);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.drawText(QRect(0, 192, picture.width(), 24), Qt::AlignCenter,
                     QStringLiteral("Learn by doing, at your own pace"));
    painter.end();
    return picture.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
