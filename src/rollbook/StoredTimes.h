#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// Reads the dates the student program stores: ISO 8601 text of the student's local time, without
// an offset. Each result carries its offset from UTC. The time zone rules are looked up once per
// hour of a day, since every lookup asks the system again and a journal holds hundreds of dates.
class StoredTimes
{
public:
    // Invalid for an empty or malformed text.
    QDateTime read(const QString& text);

private:
    QHash<qint64, int> m_offsets; // hour (Julian day * 24 + hour) -> seconds ahead of UTC
};
