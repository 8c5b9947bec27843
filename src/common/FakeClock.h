#pragma once

#include "common/Clock.h"

// A clock that only moves when told to; sleeping advances it, so long waits cost nothing.
class FakeClock : public Clock
{
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 12, 16), QTime(9, 30)),
                       qint64 startTicks = 1000000);

    qint64 TickCount() const override { return m_ticks; }
    void Sleep(qint64 ms) override { Advance(ms); }
    QDateTime Now() const override;

    void Advance(qint64 ms);
    qint64 TotalSlept() const { return m_slept; }

private:
    QDateTime m_start;
    qint64 m_startTicks;
    qint64 m_ticks;
    qint64 m_slept = 0;
};
