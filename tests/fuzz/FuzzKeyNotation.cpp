// A platform's key string as a course may hold it: every item parsed into key strokes.
#include "platforms/KeyNotation.h"

#include <QString>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString keys =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QString& item : keys.split(QLatin1Char(','))) {
        QList<KeyStroke> strokes;
        QString error;
        if (!ParseKeyNotation(item, strokes, error) && !strokes.isEmpty())
            __builtin_trap(); // a refused item gives no strokes
    }
    TextKeyStrokes(keys);
    return 0;
}
