#pragma once
// Where a character's voice goes: the sound card through Qt Multimedia, or, for tests and
// machines without sound, a null sink that consumes the samples in real time.

#include <QByteArray>
#include <functional>
#include <memory>

namespace agent::engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts playing 16-bit mono samples; false when the output cannot be opened.
    virtual bool Start(const QByteArray& samples, int sampleRate) = 0;
    // How much of the sound has been played, in microseconds: the clock the balloon follows.
    virtual qint64 PlayedUSecs() const = 0;
    // Every sample has been played.
    virtual bool Finished() const = 0;
    virtual void Stop() = 0;
};

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>()>;

// The default audio device (QAudioSink).
std::unique_ptr<AudioOutput> CreateDeviceAudioOutput();
// Plays into nothing at real time, or faster by the given factor.
std::unique_ptr<AudioOutput> CreateNullAudioOutput(double speed = 1.0);
// An output that can never be opened, as on a machine without a sound card.
std::unique_ptr<AudioOutput> CreateMissingAudioOutput();

// A clock for speech that is not heard: it runs for the length of the sound.
class SilentClock {
public:
    void Start(qint64 durationUSecs, double speed = 1.0);
    qint64 ElapsedUSecs() const;
    bool Finished() const { return ElapsedUSecs() >= duration_; }

private:
    qint64 startNs_ = 0;
    qint64 duration_ = 0;
    double speed_ = 1.0;
};

}  // namespace agent::engine
