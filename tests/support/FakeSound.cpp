#include "FakeSound.h"

#include "common/Clock.h"
#include "tutor/WaveFile.h"

#include <QFileInfo>

bool FakeSound::PlaySync(const QString& file)
{
    m_calls.append(QStringLiteral("Sync|") + QFileInfo(file).fileName());
    const qint64 length = Length(file);
    if (!m_device || length < 0)
        return false;
    m_clock.Sleep(length);
    return true;
}

bool FakeSound::PlayAsync(const QString& file)
{
    m_calls.append(QStringLiteral("Async|") + QFileInfo(file).fileName());
    return m_device && Length(file) >= 0;
}

qint64 FakeSound::Length(const QString& file) const
{
    return WaveDuration(file);
}
