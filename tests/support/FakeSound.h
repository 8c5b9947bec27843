#pragma once

#include "tutor/Sound.h"

#include <QStringList>

class Clock;

// Sound for tests: playing synchronously lets the clock run for the wave file's real length, and
// every call is recorded as "Sync|name", "Async|name" or "Stop" (name without its directory).
// Without a device nothing plays, as on a machine without audio.
class FakeSound : public Sound
{
public:
    explicit FakeSound(Clock& clock) : m_clock(clock) {}

    bool PlaySync(const QString& file) override;
    bool PlayAsync(const QString& file) override;
    qint64 Length(const QString& file) const override;
    void Stop() override { m_calls.append(QStringLiteral("Stop")); }

    void SetDeviceAvailable(bool available) { m_device = available; }
    QStringList Calls() const { return m_calls; }

private:
    Clock& m_clock;
    QStringList m_calls;
    bool m_device = true;
};
