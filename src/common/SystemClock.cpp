#include "common/SystemClock.h"

#include <QThread>
#include <time.h>

qint64 SystemClock::TickCount() const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void SystemClock::Sleep(qint64 ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

QDateTime SystemClock::Now() const
{
    return QDateTime::currentDateTime();
}
