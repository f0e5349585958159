#pragma once
// A private PulseAudio server for the tests that must hear the characters: its own runtime
// folder, one null sink as the default output, nothing written outside its temporary folder, and
// it works as root. The process that makes it is pointed at it (PULSE_SERVER), so Qt Multimedia's
// audio goes there.
//
// The sink's monitor is recorded from start to end: a null sink that nobody listens to renders
// in blocks of up to two seconds and so keeps a new stream waiting, where a sound card keeps
// time. A recording is the part of it between StartRecording and StopRecording.
//
// Make it before anything opens an audio device: Qt connects to the audio server once per process.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

// Sound as recorded: 16-bit mono samples, with the measures the tests and benchmarks compare.
struct Recording {
    std::vector<int16_t> samples;
    int rate = 22050;

    static Recording Of(const QByteArray& pcm16, int rate);
    qint64 LengthMs() const { return rate > 0 ? qint64(samples.size()) * 1000 / rate : 0; }
    // Loudness of the sounding part, in dB below full scale (root mean square).
    double LevelDb() const;
    // From the first to the last sound: how long something was heard.
    qint64 SoundMs() const;
    // Where the first sound starts, from the start of the recording (-1 for silence).
    qint64 FirstSoundMs() const;
    // The longest silence between the first and the last sound.
    qint64 LongestGapMs() const;

    // Measured in slices of this length; a slice is silent below this loudness.
    static constexpr int kSliceMs = 10;
    static constexpr double kSilenceDb = -50.0;

private:
    std::vector<bool> SoundingSlices() const;
};

class AudioServer {
public:
    AudioServer();
    ~AudioServer();
    AudioServer(const AudioServer&) = delete;
    AudioServer& operator=(const AudioServer&) = delete;

    bool Running() const { return pid_ > 0; }
    // Why it could not be started ("" while it runs).
    QString Problem() const { return problem_; }

    // What the sink plays from now on, until StopRecording.
    bool StartRecording();
    Recording StopRecording();

    static constexpr int kRecordRate = 22050;

private:
    bool Start();
    bool Listen();
    void Stop();
    qint64 Recorded() const;

    QTemporaryDir dir_;
    qint64 pid_ = 0;
    QString problem_;
    QProcess listener_;
    QString recordFile_;
    qint64 recordFrom_ = -1;
    QByteArray savedServer_, savedCookie_;
};
