#include "common/FakeClock.h"

FakeClock::FakeClock(QDateTime start, qint64 startTicks)
    : m_start(std::move(start)), m_startTicks(startTicks), m_ticks(startTicks)
{
}

QDateTime FakeClock::Now() const
{
    return m_start.addMSecs(m_ticks - m_startTicks);
}

void FakeClock::Advance(qint64 ms)
{
    if (ms <= 0)
        return;
    m_ticks += ms;
    m_slept += ms;
}
