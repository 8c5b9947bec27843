#pragma once

#include <QDateTime>

// Time as the program sees it: a millisecond tick count, blocking sleeps and the wall clock.
// Behind an interface so that waits and time stamps can be driven by a fake in tests.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 TickCount() const = 0;
    virtual void Sleep(qint64 ms) = 0;
    virtual QDateTime Now() const = 0;
};
