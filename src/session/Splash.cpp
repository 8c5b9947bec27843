#include "session/Splash.h"

#include "common/Paths.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int TwipsPerPixel = 15;
const QSize DesignedSize(4785 / TwipsPerPixel, 3930 / TwipsPerPixel);

// Our own picture: a calm gradient with the product's name and an open book.
QPixmap BuiltInPicture()
{
    QPixmap picture(DesignedSize);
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
    QFont title = painter.font();
    title.setPointSize(24);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 150, picture.width(), 40), Qt::AlignCenter,
                     QStringLiteral("Korilo Workshop"));
    QFont subtitle = painter.font();
    subtitle.setPointSize(10);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.drawText(QRect(0, 192, picture.width(), 24), Qt::AlignCenter,
                     QStringLiteral("Learn by doing, at your own pace"));
    return picture;
}

} // namespace

QString CourseSplashPicture(const QString& splashDir)
{
    if (splashDir.isEmpty())
        return {};
    for (const char* name : {"splash.bmp", "splash.png", "splash.jpg"}) {
        const QString path = JoinPath(splashDir, QString::fromLatin1(name));
        if (FileExists(path))
            return path;
    }
    return {};
}

Splash::Splash(const QString& splashDir, bool aboutMode, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_image(new QLabel(this)),
      m_ok(new QPushButton(QStringLiteral("OK"), this))
{
    QPixmap picture;
    const QString file = CourseSplashPicture(splashDir);
    if (!file.isEmpty() && picture.load(file))
        m_pictureFile = file;
    else
        picture = BuiltInPicture();
    m_image->setObjectName(QStringLiteral("SplashImage"));
    m_image->setPixmap(picture);
    m_image->setGeometry(QRect(QPoint(0, 0), picture.size()));
    setFixedSize(picture.size());
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    // A larger font makes the button taller, upward: its bottom stays over the picture.
    const int buttonHeight = std::max(330 / TwipsPerPixel, m_ok->sizeHint().height());
    m_ok->setGeometry(width() - 1395 / TwipsPerPixel,
                      height() - 30 + 330 / TwipsPerPixel - buttonHeight, 1005 / TwipsPerPixel,
                      buttonHeight);
    m_ok->setVisible(aboutMode);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}
