#include "common/RawImage.h"

#include <QDataStream>
#include <QResource>

namespace {

QImage ImageOver(const QByteArray& raw, QImage::Format format)
{
    QDataStream stream(raw);
    quint32 width = 0, height = 0;
    stream >> width >> height;
    constexpr qsizetype Header = 8;
    constexpr quint32 Largest = 0x4000;
    if (width == 0 || height == 0 || width > Largest || height > Largest ||
        raw.size() != Header + qsizetype(width) * height * 4)
        return {};
    return QImage(reinterpret_cast<const uchar*>(raw.constData() + Header), int(width), int(height),
                  int(width) * 4, format);
}

} // namespace

QImage RawImage(const QString& resourcePath, QImage::Format format)
{
    const QResource resource(resourcePath);
    if (!resource.isValid())
        return {};
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return ImageOver(resource.uncompressedData(), format).copy(); // owns its pixels
    // Resources live as long as the program, so the image may point into them.
    return ImageOver(QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                             qsizetype(resource.size())),
                     format);
}
