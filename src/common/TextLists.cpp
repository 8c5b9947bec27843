#include "common/TextLists.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool SameChar(QChar a, QChar b)
{
    return a.toCaseFolded() == b.toCaseFolded();
}

qint16 ClampInt16(qint32 value)
{
    return static_cast<qint16>(std::clamp<qint32>(value, std::numeric_limits<qint16>::min(),
                                                  std::numeric_limits<qint16>::max()));
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

} // namespace

QString TrimNull(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

int CountFields(const QString& text, QChar delim)
{
    if (text.isEmpty())
        return 0;
    int count = 1;
    for (QChar c : text) {
        if (SameChar(c, delim))
            ++count;
    }
    if (SameChar(text.back(), delim))
        --count;
    return count;
}

QString GetField(const QString& text, QChar delim, int n, bool rest)
{
    if (text.isEmpty() || n <= 0)
        return {};
    qsizetype start = 0;
    for (int field = 1; field < n; ++field) {
        qsizetype i = start;
        while (i < text.size() && !SameChar(text.at(i), delim))
            ++i;
        if (i >= text.size())
            return {};
        start = i + 1;
    }
    if (rest)
        return text.mid(start);
    qsizetype end = start;
    while (end < text.size() && !SameChar(text.at(end), delim))
        ++end;
    return text.mid(start, end - start);
}

double LeadingNumber(const QString& text)
{
    QString number;
    bool seenDigit = false;
    bool seenPoint = false;
    bool seenExponent = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsBlank(c))
            continue;
        const QChar lower = c.toLower();
        const bool signAllowed = number.isEmpty() || number.back() == QLatin1Char('e');
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && signAllowed) {
        } else if (c == QLatin1Char('.') && !seenPoint && !seenExponent) {
            seenPoint = true;
        } else if ((lower == QLatin1Char('e') || lower == QLatin1Char('d')) && seenDigit &&
                   !seenExponent) {
            seenExponent = true;
            number += QLatin1Char('e');
            continue;
        } else {
            break;
        }
        number += c;
    }
    while (number.endsWith(QLatin1Char('e')) || number.endsWith(QLatin1Char('+')) ||
           number.endsWith(QLatin1Char('-')))
        number.chop(1);
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0.0;
}

qint32 GetFieldValue(const QString& text, QChar delim, int n)
{
    const double value = std::floor(LeadingNumber(GetField(text, delim, n)));
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(value);
}

qint16 MaxInt16(qint32 a, qint32 b)
{
    return ClampInt16(std::max(a, b));
}

qint16 MinInt16(qint32 a, qint32 b)
{
    return ClampInt16(std::min(a, b));
}
