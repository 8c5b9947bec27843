// Build tool: writes a picture as raw 32-bit pixels (width, height, then the rows), which the
// program turns into an image without any image reader.
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: korilo-rawpicture PICTURE OUTPUT\n");
        return 2;
    }
    const QImage picture =
        QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (picture.isNull() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "korilo-rawpicture: cannot convert %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    QDataStream stream(&out);
    stream << quint32(picture.width()) << quint32(picture.height());
    for (int y = 0; y < picture.height(); ++y)
        stream.writeRawData(reinterpret_cast<const char*>(picture.constScanLine(y)),
                            picture.width() * 4);
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
