#include "platform/agent/engine/AudioOutput.h"
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QElapsedTimer>
#include <QMediaDevices>

namespace agent::engine {

namespace {

qint64 NowNs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

qint64 DurationUSecs(const QByteArray& samples, int sampleRate) {
    return sampleRate > 0 ? qint64(samples.size() / 2) * 1000000 / sampleRate : 0;
}

class DeviceAudioOutput : public AudioOutput {
public:
    ~DeviceAudioOutput() override { Stop(); }

    bool Start(const QByteArray& samples, int sampleRate) override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return false;
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        data_ = samples;
        buffer_.setData(data_);
        if (!buffer_.open(QIODevice::ReadOnly)) return false;
        sink_ = std::make_unique<QAudioSink>(device, format);
        // A short buffer keeps the first sound quick and the balloon close to what is heard.
        sink_->setBufferSize(sampleRate / 10 * 2);
        sink_->start(&buffer_);
        if (sink_->error() == QAudio::OpenError || sink_->state() == QAudio::StoppedState) {
            sink_.reset();
            return false;
        }
        duration_ = DurationUSecs(samples, sampleRate);
        started_.start();
        return true;
    }
    qint64 PlayedUSecs() const override { return sink_ ? std::min(sink_->processedUSecs(), duration_) : duration_; }
    bool Finished() const override {
        if (!sink_) return true;
        // The sink goes idle once it has taken every byte; what it took is heard a moment later,
        // so the end also waits for the sound's length in wall time.
        const bool drained = buffer_.atEnd() && sink_->state() != QAudio::ActiveState;
        const qint64 playedUs = started_.nsecsElapsed() / 1000;
        // A device that stalls must not hold the character for ever.
        const bool overdue = playedUs > duration_ + 5000000;
        return (drained && playedUs >= duration_) || sink_->state() == QAudio::StoppedState || overdue;
    }
    void Stop() override {
        if (sink_) {
            sink_->stop();
            sink_.reset();
        }
        buffer_.close();
    }

private:
    QByteArray data_;
    QBuffer buffer_;
    std::unique_ptr<QAudioSink> sink_;
    qint64 duration_ = 0;
    QElapsedTimer started_;
};

class NullAudioOutput : public AudioOutput {
public:
    explicit NullAudioOutput(double speed) : speed_(speed) {}
    bool Start(const QByteArray& samples, int sampleRate) override {
        clock_.Start(DurationUSecs(samples, sampleRate), speed_);
        return true;
    }
    qint64 PlayedUSecs() const override { return clock_.ElapsedUSecs(); }
    bool Finished() const override { return clock_.Finished(); }
    void Stop() override {}

private:
    double speed_;
    SilentClock clock_;
};

class MissingAudioOutput : public AudioOutput {
public:
    bool Start(const QByteArray&, int) override { return false; }
    qint64 PlayedUSecs() const override { return 0; }
    bool Finished() const override { return true; }
    void Stop() override {}
};

}  // namespace

void SilentClock::Start(qint64 durationUSecs, double speed) {
    startNs_ = NowNs();
    duration_ = durationUSecs;
    speed_ = speed > 0 ? speed : 1.0;
}

qint64 SilentClock::ElapsedUSecs() const {
    const qint64 us = qint64(double(NowNs() - startNs_) / 1000.0 * speed_);
    return std::min(us, duration_);
}

std::unique_ptr<AudioOutput> CreateDeviceAudioOutput() { return std::make_unique<DeviceAudioOutput>(); }
std::unique_ptr<AudioOutput> CreateNullAudioOutput(double speed) { return std::make_unique<NullAudioOutput>(speed); }
std::unique_ptr<AudioOutput> CreateMissingAudioOutput() { return std::make_unique<MissingAudioOutput>(); }

}  // namespace agent::engine
