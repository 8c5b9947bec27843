#pragma once

#include "tutor/Sound.h"

#include <memory>

class QSoundEffect;

// Wave sounds through Qt Multimedia, one at a time. Without an audio output nothing plays and
// every sound counts as not played.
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
    bool WaitUntilStarted();

    std::unique_ptr<QSoundEffect> m_effect;
};
