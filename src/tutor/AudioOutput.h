#pragma once

#include <QString>

// One wave sound at a time on the machine's default audio output: what the sound module offers.
// The module is loaded on the first sound, so start-up does not load the audio libraries.
class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    // True when the machine has an audio output to play on.
    virtual bool Available() const = 0;
    // Cuts off the sound playing and starts the file; false when it failed at once.
    virtual bool Start(const QString& file) = 0;
    virtual bool Playing() const = 0;
    // True once the sound started last cannot be played.
    virtual bool Failed() const = 0;
    virtual void Stop() = 0;
};

// The module and its exported factory, which returns a new output owned by the caller.
inline constexpr const char* AudioModule = "korilo-audio";
inline constexpr const char* AudioFactory = "korilo_create_audio_output";
using AudioOutputFactory = AudioOutput* (*)();
