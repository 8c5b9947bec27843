#pragma once

#include <QString>

// Wave sounds as the guide plays them: one sound at a time, so a new sound cuts off the one
// still playing. A machine without an audio device is no error: the sound counts as not played.
class Sound
{
public:
    virtual ~Sound() = default;

    // Plays the wave file to its end; false when it could not be played.
    virtual bool PlaySync(const QString& file) = 0;
    // Starts the wave file and returns at once; false when it could not be started.
    virtual bool PlayAsync(const QString& file) = 0;
    // Playing time of a wave file in milliseconds; -1 when it is no readable wave file.
    virtual qint64 Length(const QString& file) const = 0;
    virtual void Stop() = 0;
};
