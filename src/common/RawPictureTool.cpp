// Build tool: writes a picture as raw 32-bit pixels (width, height, then the rows), which the
// program turns into an image without any image reader. A PNG or other picture becomes opaque
// RGB32 pixels at its own size; an SVG drawing, given a size in pixels, is rendered square at
// that size into premultiplied ARGB32 pixels, exactly as the program renders it itself.
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

QImage RenderedSvg(const QString& file, int pixels)
{
    QSvgRenderer renderer(file);
    if (!renderer.isValid() || pixels <= 0)
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    return image;
}

bool WriteRaw(const QImage& picture, const QString& output)
{
    QFile out(output);
    if (picture.isNull() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QDataStream stream(&out);
    stream << quint32(picture.width()) << quint32(picture.height());
    for (int y = 0; y < picture.height(); ++y)
        stream.writeRawData(reinterpret_cast<const char*>(picture.constScanLine(y)),
                            picture.width() * 4);
    return out.error() == QFileDevice::NoError;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: korilo-rawpicture PICTURE OUTPUT [SVG-PIXELS]\n");
        return 2;
    }
    // Rendering needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QImage picture = argc == 4 ? RenderedSvg(input, QByteArray(argv[3]).toInt())
                                     : QImage(input).convertToFormat(QImage::Format_RGB32);
    if (!WriteRaw(picture, QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "korilo-rawpicture: cannot convert %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
