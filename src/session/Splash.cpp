#include "session/Splash.h"

#include "common/HelpContexts.h"
#include "common/Paths.h"
#include "common/RawImage.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int TwipsPerPixel = 15;

// Our own picture, drawn once by scripts/make-splash-picture and built in as raw pixels: the
// program's first window then waits neither for the font database nor for an image reader.
QPixmap BuiltInPicture()
{
    return QPixmap::fromImage(
        RawImage(QStringLiteral(":/korilo/Splash.raw"), QImage::Format_RGB32));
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
    setProperty("helpContext", HelpContexts::GettingStarted);
    QPixmap picture;
    const QString file = CourseSplashPicture(splashDir);
    if (!file.isEmpty() && picture.load(file))
        m_pictureFile = file;
    else
        picture = BuiltInPicture();
    m_image->setObjectName(QStringLiteral("SplashImage"));
    m_image->setPixmap(picture);
    m_image->setAccessibleName(QStringLiteral("Korilo Workshop"));
    m_image->setGeometry(QRect(QPoint(0, 0), picture.size()));
    setFixedSize(picture.size());
    // An opaque picture covers the whole window: filling the background first is wasted work.
    setAttribute(Qt::WA_OpaquePaintEvent, !picture.isNull() && !picture.hasAlphaChannel());
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    m_ok->setVisible(aboutMode);
    // Measuring the button loads the fonts, which the start-up splash, showing no text, can
    // do without.
    if (aboutMode)
        PlaceOkButton();
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void Splash::PlaceOkButton()
{
    // A larger font makes the button taller, upward: its bottom stays over the picture.
    const int buttonHeight = std::max(330 / TwipsPerPixel, m_ok->sizeHint().height());
    m_ok->setGeometry(width() - 1395 / TwipsPerPixel,
                      height() - 30 + 330 / TwipsPerPixel - buttonHeight, 1005 / TwipsPerPixel,
                      buttonHeight);
}
