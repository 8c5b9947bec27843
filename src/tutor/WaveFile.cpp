#include "tutor/WaveFile.h"

#include "common/Paths.h"

#include <QFile>
#include <QtEndian>

namespace {

struct WaveFormat
{
    quint32 byteRate = 0;
    bool seen = false;
};

quint32 Le32(const char* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}

} // namespace

qint64 WaveDuration(const QString& path)
{
    QFile file;
    if (!OpenOutsideFile(path, file))
        return -1;
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE")
        return -1;
    WaveFormat format;
    // Chunks follow one another, each padded to an even length; the data chunk's size over the
    // byte rate of the format chunk is the playing time.
    for (;;) {
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8)
            return -1;
        const quint32 size = Le32(chunk.constData() + 4);
        const QByteArray id = chunk.left(4);
        if (id == "fmt ") {
            const QByteArray fmt = file.read(qMin<quint32>(size, 16));
            if (fmt.size() < 16)
                return -1;
            format.byteRate = Le32(fmt.constData() + 8);
            format.seen = true;
            if (!file.seek(file.pos() + (size - 16) + (size & 1)))
                return -1;
        } else if (id == "data") {
            if (!format.seen || format.byteRate == 0)
                return -1;
            const qint64 available = file.size() - file.pos();
            const qint64 bytes = qMin<qint64>(size, available);
            return bytes * 1000 / format.byteRate;
        } else if (!file.seek(file.pos() + size + (size & 1))) {
            return -1;
        }
    }
}
