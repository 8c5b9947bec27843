#pragma once

#include "tutor/Sound.h"

#include <memory>

class AudioOutput;

// Wave sounds on the audio output of the sound module, one at a time. The module is loaded on
// the first sound. Without it, or without an audio output, nothing plays and every sound counts
// as not played.
class QtSound : public Sound
{
public:
    QtSound();
    ~QtSound() override;

    bool PlaySync(const QString& file) override;
    bool PlayAsync(const QString& file) override;
    qint64 Length(const QString& file) const override;
    void Stop() override;

private:
    AudioOutput* Output();
    bool WaitUntilStarted();

    std::unique_ptr<AudioOutput> m_output;
    bool m_loadTried = false;
};
