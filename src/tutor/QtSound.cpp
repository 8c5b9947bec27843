#include "tutor/QtSound.h"

#include "common/Services.h"
#include "tutor/WaveFile.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

constexpr qint64 PollMs = 10;
// Loading a small wave file and opening the output takes a moment; a sound that has not started
// by then is not going to.
constexpr qint64 StartTimeoutMs = 2000;

bool HasAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

} // namespace

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

qint64 QtSound::Length(const QString& file) const
{
    return WaveDuration(file);
}

void QtSound::Stop()
{
    if (m_effect)
        m_effect->stop();
}

bool QtSound::PlayAsync(const QString& file)
{
    Stop();
    if (!HasAudioOutput() || Length(file) < 0)
        return false;
    // A fresh effect per sound: the one before is cut off and its output released.
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(file));
    m_effect->play();
    return m_effect->status() != QSoundEffect::Error;
}

bool QtSound::WaitUntilStarted()
{
    Clock& clock = appClock();
    const qint64 deadline = clock.TickCount() + StartTimeoutMs;
    while (!m_effect->isPlaying()) {
        if (m_effect->status() == QSoundEffect::Error || clock.TickCount() >= deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        clock.Sleep(PollMs);
    }
    return true;
}

bool QtSound::PlaySync(const QString& file)
{
    const qint64 length = Length(file);
    if (!PlayAsync(file) || !WaitUntilStarted())
        return false;
    // The output may stall; the file's own length bounds the wait.
    Clock& clock = appClock();
    const qint64 deadline = clock.TickCount() + length + StartTimeoutMs;
    while (m_effect->isPlaying() && clock.TickCount() < deadline) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        clock.Sleep(PollMs);
    }
    return true;
}
