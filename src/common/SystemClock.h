#pragma once

#include "common/Clock.h"

// The real clock: monotonic milliseconds since boot and the local wall clock.
class SystemClock : public Clock
{
public:
    qint64 TickCount() const override;
    void Sleep(qint64 ms) override;
    QDateTime Now() const override;
};
