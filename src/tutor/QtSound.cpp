#include "tutor/QtSound.h"

#include "common/ErrorLog.h"
#include "common/ProgramModule.h"
#include "common/Services.h"
#include "tutor/AudioOutput.h"
#include "tutor/WaveFile.h"

#include <QCoreApplication>

namespace {

constexpr qint64 PollMs = 10;
// Loading a small wave file and opening the output takes a moment; a sound that has not started
// by then is not going to.
constexpr qint64 StartTimeoutMs = 2000;

} // namespace

QtSound::QtSound() = default;
QtSound::~QtSound() = default;

qint64 QtSound::Length(const QString& file) const
{
    return WaveDuration(file);
}

AudioOutput* QtSound::Output()
{
    if (m_loadTried)
        return m_output.get();
    m_loadTried = true;
    QString error;
    const auto create = reinterpret_cast<AudioOutputFactory>(
        ResolveModuleFunction(QString::fromLatin1(AudioModule), AudioFactory, error));
    if (create)
        m_output.reset(create());
    else
        DebugMessage(QStringLiteral("No sound: ") + error);
    return m_output.get();
}

void QtSound::Stop()
{
    if (m_output)
        m_output->Stop();
}

bool QtSound::PlayAsync(const QString& file)
{
    Stop();
    if (Length(file) < 0)
        return false;
    AudioOutput* output = Output();
    return output && output->Available() && output->Start(file);
}

bool QtSound::WaitUntilStarted()
{
    Clock& clock = appClock();
    const qint64 deadline = clock.TickCount() + StartTimeoutMs;
    while (!m_output->Playing()) {
        if (m_output->Failed() || clock.TickCount() >= deadline)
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
    while (m_output->Playing() && clock.TickCount() < deadline) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        clock.Sleep(PollMs);
    }
    return true;
}
