// The sound module: wave files through Qt Multimedia.
#include "tutor/AudioOutput.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <memory>

namespace {

class QtAudioOutput : public AudioOutput
{
public:
    bool Available() const override { return !QMediaDevices::defaultAudioOutput().isNull(); }

    bool Start(const QString& file) override
    {
        Stop();
        // A fresh effect per sound: the one before is cut off and its output released.
        m_effect = std::make_unique<QSoundEffect>();
        m_effect->setSource(QUrl::fromLocalFile(file));
        m_effect->play();
        return !Failed();
    }

    bool Playing() const override { return m_effect && m_effect->isPlaying(); }

    bool Failed() const override { return m_effect && m_effect->status() == QSoundEffect::Error; }

    void Stop() override
    {
        if (m_effect)
            m_effect->stop();
    }

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

} // namespace

extern "C" Q_DECL_EXPORT AudioOutput* korilo_create_audio_output()
{
    return new QtAudioOutput;
}
