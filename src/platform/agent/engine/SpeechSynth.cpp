/*
 * Runs every espeak-ng call on one detached worker thread fed by a mutex-guarded queue of
 * SpeechTickets. Submit and SynthesizeNow both enqueue a ticket. The worker pops tickets, skips
 * cancelled ones, synthesises into a Synthesis with samples, word timings and a loudness envelope,
 * and marks each ticket done. For Submit, the callback is posted to the application object;
 * SynthesizeNow blocks on the same condition variable until its ticket is done. The library is
 * initialised lazily, on the first ticket the worker handles.
 */
#include "platform/agent/engine/SpeechSynth.h"
#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <espeak-ng/speak_lib.h>
#include <mutex>
#include <thread>

namespace agent::engine {

// Maps a time to its 20 ms slice. For example, 130000 µs is 130 ms, which is slice 6. Negative
// times and times past the end read as silence.
int Synthesis::LevelAt(qint64 usecs) const {
    if (envelope.empty() || usecs < 0) return 0;
    const size_t i = size_t(usecs / 1000 / kSliceMs);
    return i < envelope.size() ? envelope[i] : 0;
}

// Stays null until the worker has stored the result and set done_.
std::shared_ptr<const Synthesis> SpeechTicket::Result() const { return done_.load() ? result_ : nullptr; }

void SpeechTicket::Cancel() { cancelled_.store(true); }

// The worker lives for the whole process and is never torn down: espeak-ng cannot be
// reinitialised safely, and a thread blocked on its queue costs nothing at exit.
struct SynthWorker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::shared_ptr<SpeechTicket>> queue;
    bool shuttingDown = false;  // the application object is going: nothing may be posted to it
    // Also keeps a failed start from being retried: -1 skips Initialise on every later call.
    int sampleRate = 0;         // 0 before initialisation, < 0 when espeak-ng is unusable
    QSet<QString> warnedVoices;  // worker thread only

    static SynthWorker& Instance() {
        // Made on first use. The post routine runs when the application object is destroyed and
        // stops further callbacks from being posted to it.
        static SynthWorker* worker = [] {
            auto* w = new SynthWorker;
            std::thread([w] { w->Run(); }).detach();
            qAddPostRoutine([] {
                std::lock_guard<std::mutex> lock(Instance().mutex);
                Instance().shuttingDown = true;
            });
            return w;
        }();
        return *worker;
    }

    struct Collect {
        std::vector<int16_t> samples;
        std::vector<Synthesis::Word> words;
        const std::vector<int>* charToIndex = nullptr;
    };

    // user_data carries the Collect passed to espeak_Synth. Audio arrives in chunks, so the
    // samples are appended.
    static int Callback(short* wav, int count, espeak_EVENT* events) {
        auto* c = static_cast<Collect*>(events ? events->user_data : nullptr);
        if (!c) return 0;
        if (wav && count > 0) c->samples.insert(c->samples.end(), wav, wav + count);
        for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
            // Zero-length word events mark nothing the balloon could show.
            if (e->type != espeakEVENT_WORD || e->length <= 0) continue;
            // text_position counts characters from 1.
            const int cp = e->text_position - 1;
            const auto& map = *c->charToIndex;
            // map has one extra entry for the end of the text, so cp must stop short of it. endCp
            // is clamped so a word running past the end still indexes that final entry.
            if (cp < 0 || cp >= int(map.size()) - 1) continue;
            const int endCp = std::min(int(map.size()) - 1, cp + e->length);
            // Example: for text "x", a surrogate pair, " hi", map is [0,1,3,4,5,6]. The word "hi"
            // at text_position 4 gives cp 3, so pos is map[3] = 4 and the length is map[5] -
            // map[3] = 2.
            c->words.push_back(Synthesis::Word{e->audio_position, map[size_t(cp)], map[size_t(endCp)] - map[size_t(cp)]});
        }
        return 0;
    }

    void Initialise() {
        // DONT_EXIT: missing voice data must not end the program.
        sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (sampleRate <= 0) {
            sampleRate = -1;
            return;
        }
        espeak_SetSynthCallback(&SynthWorker::Callback);
    }

    std::shared_ptr<Synthesis> Synthesize(const QString& text, const VoiceSpec& voice) {
        auto out = std::make_shared<Synthesis>();
        if (sampleRate == 0) Initialise();
        if (sampleRate < 0) {
            out->error = QStringLiteral("The speech synthesiser could not be started");
            return out;
        }
        out->sampleRate = sampleRate;
        // The library remembers the last voice and parameters: set all of them every time. A
        // voice that is not installed leaves the last one set, so fall back to plain English.
        if (espeak_SetVoiceByName(voice.name.toUtf8().constData()) != EE_OK) {
            out->ownVoice = false;
            if (!warnedVoices.contains(voice.name)) {
                warnedVoices.insert(voice.name);
                qWarning("The voice %s is not installed; a plain English voice speaks instead", qPrintable(voice.name));
            }
            if (espeak_SetVoiceByName("en") != EE_OK) {
                out->error = QStringLiteral("No voice is available");
                return out;
            }
        }
        // Every parameter is set on each call because the library keeps the last ones. Without
        // this, one character's rate or pitch would carry into the next utterance.
        espeak_SetParameter(espeakRATE, voice.rate, 0);
        espeak_SetParameter(espeakPITCH, voice.pitch, 0);
        espeak_SetParameter(espeakRANGE, voice.range, 0);
        espeak_SetParameter(espeakVOLUME, 100, 0);
        espeak_SetParameter(espeakWORDGAP, 0, 0);
        espeak_SetParameter(espeakPUNCTUATION, espeakPUNCT_NONE, 0);

        // Word positions come in characters (code points); the balloon needs QString indexes.
        std::vector<int> charToIndex;
        for (int i = 0; i < text.size(); ++i) {
            charToIndex.push_back(i);
            // A surrogate pair takes two QString indexes but counts as one character, so it adds
            // one map entry.
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        }
        charToIndex.push_back(text.size());
        Collect collect;
        collect.charToIndex = &charToIndex;
        const QByteArray utf8 = text.toUtf8();
        // The +1 passes the terminating null as part of the buffer.
        const espeak_ERROR err = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                              espeakCHARS_UTF8 | espeakENDPAUSE, nullptr, &collect);
        if (err != EE_OK) {
            out->error = QStringLiteral("The speech could not be synthesised");
            return out;
        }
        // Each int16 sample is 2 bytes.
        out->samples = QByteArray(reinterpret_cast<const char*>(collect.samples.data()), int(collect.samples.size() * 2));
        out->words = std::move(collect.words);
        // At 22050 Hz a slice is 441 samples. The last slice may be shorter and is averaged over
        // its own length.
        const size_t slice = size_t(sampleRate) * Synthesis::kSliceMs / 1000;
        for (size_t i = 0; i < collect.samples.size(); i += slice) {
            double sum = 0;
            const size_t end = std::min(collect.samples.size(), i + slice);
            for (size_t j = i; j < end; ++j) sum += double(collect.samples[j]) * collect.samples[j];
            const double rms = std::sqrt(sum / double(end - i));
            // Speech peaks near a third of full scale; map that to the top of the range.
            out->envelope.push_back(uint8_t(std::min(255.0, rms / 9000.0 * 255.0)));
        }
        out->ok = true;
        return out;
    }

    void Run() {
        for (;;) {
            std::shared_ptr<SpeechTicket> ticket;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return !queue.empty(); });
                ticket = queue.front();
                queue.pop_front();
            }
            // A ticket cancelled while still queued is never marked done.
            if (ticket->Cancelled()) continue;
            ticket->result_ = Synthesize(ticket->text_, ticket->voice_);
            ticket->done_.store(true);
            // The lock is held while checking shuttingDown, so the check and the post cannot
            // interleave with the post routine.
            std::lock_guard<std::mutex> lock(mutex);
            if (!shuttingDown && !ticket->Cancelled() && ticket->onDone_) {
                // The posted lambda holds only a weak reference. If every owner has dropped the
                // ticket by then, the callback is skipped.
                std::weak_ptr<SpeechTicket> weak = ticket;
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [weak] {
                        auto t = weak.lock();
                        if (t && !t->Cancelled() && t->onDone_) t->onDone_();
                    },
                    Qt::QueuedConnection);
            }
            // Wakes SynthesizeNow callers, which check Done under this mutex.
            wake.notify_all();
        }
    }

    void Enqueue(const std::shared_ptr<SpeechTicket>& t) {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(t);
        wake.notify_all();
    }
};

// The queue keeps the ticket alive until the worker takes it. onDone runs in the thread that owns
// the application object.
std::shared_ptr<SpeechTicket> SpeechSynth::Submit(const QString& text, const VoiceSpec& voice, std::function<void()> onDone) {
    auto t = std::make_shared<SpeechTicket>();
    t->text_ = text;
    t->voice_ = voice;
    t->onDone_ = std::move(onDone);
    SynthWorker::Instance().Enqueue(t);
    return t;
}

std::shared_ptr<const Synthesis> SpeechSynth::SynthesizeNow(const QString& text, const VoiceSpec& voice) {
    auto t = std::make_shared<SpeechTicket>();
    t->text_ = text;
    t->voice_ = voice;
    SynthWorker& w = SynthWorker::Instance();
    w.Enqueue(t);
    std::unique_lock<std::mutex> lock(w.mutex);
    // done_ is set before the worker takes the lock and notifies, so the predicate is true when
    // this wait wakes.
    w.wake.wait(lock, [&] { return t->Done(); });
    return t->Result();
}

}  // namespace agent::engine
