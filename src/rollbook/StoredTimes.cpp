#include "StoredTimes.h"

QDateTime StoredTimes::read(const QString& text)
{
    // "yyyy-MM-ddThh:mm:ss[.zzz]"
    if (text.size() < 19 || text[10] != u'T')
        return {};
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(11), Qt::ISODateWithMs);
    if (!date.isValid() || !time.isValid())
        return {};
    const qint64 hour = date.toJulianDay() * 24 + time.hour();
    auto offset = m_offsets.constFind(hour);
    if (offset == m_offsets.cend())
        offset = m_offsets.insert(hour, QDateTime(date, time, Qt::LocalTime).offsetFromUtc());
    return QDateTime(date, time, Qt::OffsetFromUTC, *offset);
}
