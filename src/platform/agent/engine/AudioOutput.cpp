#include "platform/agent/engine/AudioOutput.h"
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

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

// How much sound waits in the audio server ahead of what is heard. It bridges a stall of the
// audio thread; a stop still silences the voice at once (the stream is dropped, not drained),
// and the first sound does not wait for it (the whole utterance is ready when it starts).
constexpr int kBufferMs = 250;
constexpr int kFeedMs = 20;
// A device that stops taking sound must not hold the character for ever.
constexpr qint64 kOverdueUs = 5000000;
// A stopped sink is deleted only after this long (see AudioThread).
constexpr int kRestMs = 2000;

// One utterance, shared by the character's output (the user-interface thread) and the audio
// thread. The samples never change once it is made; the rest is atomic or under the mutex.
struct Playback {
    enum State { Opening, Playing, Done, Failed };
    QByteArray samples;
    int sampleRate = 0;
    qint64 durationUs = 0;
    QAudioDevice device;
    std::atomic<qint64> playedUs{0};
    std::atomic<int> state{Opening};
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable opened;

    void Settle(State s) {
        std::lock_guard<std::mutex> lock(mutex);
        state.store(s);
        opened.notify_all();
    }
};

// Every voice plays from one thread of its own, which creates, feeds, stops and deletes every
// QAudioSink. So a busy user-interface thread never starves a voice, and no sink or the device
// it reads is touched from two threads.
//
// The voice is pushed into the sink and followed by silence until its last sample has been
// heard; only then is the sink stopped. A sink whose stream runs dry asks PulseAudio to drain
// it and keeps a raw pointer to itself in that request; the answer arrives on PulseAudio's
// own thread and may come after the sink was stopped. Deleting the sink at that moment was the
// crash at the end of speech. Fed with silence the stream never runs dry while it plays, and
// a stopped sink is kept a while before it is deleted, so a late answer still finds it.
class AudioThread : public QObject {
public:
    static AudioThread& Instance() {
        static AudioThread* instance = [] {
            auto* thread = new QThread;
            thread->setObjectName(QStringLiteral("voices"));
            auto* worker = new AudioThread;
            worker->moveToThread(thread);
            thread->start();
            // Everything is stopped and deleted on the thread before the application goes. A
            // thread stuck in an audio server that stopped answering must not hold up the end.
            qAddPostRoutine([] {
                QMetaObject::invokeMethod(&Instance(), [] {
                    Instance().Shutdown();
                    QThread::currentThread()->quit();
                }, Qt::QueuedConnection);
                Instance().thread()->wait(3000);
            });
            return worker;
        }();
        return *instance;
    }

    // Any thread: hands an utterance to the audio thread.
    void Play(const std::shared_ptr<Playback>& p) {
        {
            std::lock_guard<std::mutex> lock(incomingMutex_);
            incoming_.push_back(p);
        }
        Wake();
    }
    // Any thread: have a look at the voices now (one was stopped).
    void Wake() {
        QMetaObject::invokeMethod(this, [this] { Feed(); }, Qt::QueuedConnection);
    }

private:
    struct Voice {
        std::shared_ptr<Playback> playback;
        std::unique_ptr<QAudioSink> sink;
        QIODevice* io = nullptr;
        qint64 written = 0;
        QElapsedTimer started;
    };
    struct Resting {
        std::unique_ptr<QAudioSink> sink;
        QElapsedTimer since;
    };

    AudioThread() : timer_(this) {  // the timer moves to the thread with its parent
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kFeedMs);
        connect(&timer_, &QTimer::timeout, this, [this] { Feed(); });
    }

    void Open(const std::shared_ptr<Playback>& p) {
        if (p->stop.load()) {
            p->Settle(Playback::Failed);
            return;
        }
        QAudioFormat format;
        format.setSampleRate(p->sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        Voice v;
        v.playback = p;
        v.sink = std::make_unique<QAudioSink>(p->device, format);
        v.sink->setBufferSize(qsizetype(p->sampleRate) * kBufferMs / 1000 * 2);
        v.io = v.sink->start();
        if (!v.io || v.sink->error() != QAudio::NoError || v.sink->state() == QAudio::StoppedState) {
            Rest(std::move(v.sink));
            p->Settle(Playback::Failed);
            return;
        }
        v.started.start();
        voices_.push_back(std::move(v));
        p->Settle(Playback::Playing);
    }

    // Keeps every sink full, notes how far each voice has been heard and stops the voices that
    // are over or were stopped.
    void Feed() {
        if (feeding_) return;  // deleting a sink processes events
        feeding_ = true;
        std::deque<std::shared_ptr<Playback>> incoming;
        {
            std::lock_guard<std::mutex> lock(incomingMutex_);
            incoming.swap(incoming_);
        }
        for (const auto& p : incoming) Open(p);
        for (auto it = voices_.begin(); it != voices_.end();) {
            if (Step(*it)) {
                it->sink->stop();
                Rest(std::move(it->sink));
                it = voices_.erase(it);
            } else {
                ++it;
            }
        }
        std::vector<std::unique_ptr<QAudioSink>> expired;
        for (auto it = resting_.begin(); it != resting_.end();) {
            if (it->since.elapsed() >= kRestMs) {
                expired.push_back(std::move(it->sink));
                it = resting_.erase(it);
            } else {
                ++it;
            }
        }
        if (voices_.empty() && resting_.empty()) timer_.stop();
        else if (!timer_.isActive()) timer_.start();
        feeding_ = false;
        expired.clear();
    }

    // True when the voice is over.
    bool Step(Voice& v) {
        Playback& p = *v.playback;
        if (p.stop.load()) return true;
        if (v.sink->state() == QAudio::StoppedState || v.sink->error() == QAudio::FatalError || v.sink->error() == QAudio::IOError) {
            p.Settle(Playback::Done);  // the server went away: the voice ends here
            return true;
        }
        const qint64 total = p.samples.size();
        qint64 free = v.sink->bytesFree();
        if (free > 0 && v.written < total) {
            const qint64 n = v.io->write(p.samples.constData() + v.written, std::min(free, total - v.written));
            if (n > 0) {
                v.written += n;
                free -= n;
            }
        }
        if (free > 0 && v.written >= total) {
            // Silence after the voice, so the stream never runs dry before the end is heard.
            free &= ~qint64(1);
            if (silence_.size() < free) silence_ = QByteArray(int(free), '\0');
            v.io->write(silence_.constData(), free);
        }
        const qint64 played = std::min(v.sink->processedUSecs(), p.durationUs);
        p.playedUs.store(played);
        if ((v.written >= total && played >= p.durationUs) || v.started.nsecsElapsed() / 1000 > p.durationUs + kOverdueUs) {
            p.playedUs.store(p.durationUs);
            p.Settle(Playback::Done);
            return true;
        }
        return false;
    }

    void Rest(std::unique_ptr<QAudioSink> sink) {
        Resting r;
        r.sink = std::move(sink);
        r.since.start();
        resting_.push_back(std::move(r));
        if (!timer_.isActive()) timer_.start();
    }

    void Shutdown() {
        timer_.stop();
        feeding_ = true;  // for good
        std::vector<Voice> voices;
        voices.swap(voices_);
        std::vector<Resting> resting;
        resting.swap(resting_);
        for (Voice& v : voices) {
            v.playback->stop.store(true);
            v.playback->Settle(Playback::Done);
            v.sink->stop();
        }
    }

    QTimer timer_;
    std::vector<Voice> voices_;
    std::vector<Resting> resting_;
    std::mutex incomingMutex_;
    std::deque<std::shared_ptr<Playback>> incoming_;
    QByteArray silence_;
    bool feeding_ = false;
};

class DeviceAudioOutput : public AudioOutput {
public:
    ~DeviceAudioOutput() override { Stop(); }

    bool Start(const QByteArray& samples, int sampleRate) override {
        Stop();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || sampleRate <= 0) return false;
        auto p = std::make_shared<Playback>();
        p->samples = samples;
        p->sampleRate = sampleRate;
        p->durationUs = DurationUSecs(samples, sampleRate);
        p->device = device;
        AudioThread::Instance().Play(p);
        // Opening a stream takes a few milliseconds; a server that does not answer counts as
        // no audio device.
        std::unique_lock<std::mutex> lock(p->mutex);
        if (!p->opened.wait_for(lock, std::chrono::seconds(3), [&] { return p->state.load() != Playback::Opening; })) {
            p->stop.store(true);
            return false;
        }
        if (p->state.load() == Playback::Failed) return false;
        playback_ = p;
        return true;
    }
    qint64 PlayedUSecs() const override { return playback_ ? playback_->playedUs.load() : 0; }
    bool Finished() const override { return !playback_ || playback_->stop.load() || playback_->state.load() != Playback::Playing; }
    void Stop() override {
        if (!playback_) return;
        playback_->stop.store(true);
        AudioThread::Instance().Wake();
        playback_.reset();
    }

private:
    std::shared_ptr<Playback> playback_;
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
