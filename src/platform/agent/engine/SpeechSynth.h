#pragma once
// Text to speech with espeak-ng. The library keeps global state and is not thread-safe, so one
// worker thread owns it for the whole process: it sets the voice before every utterance,
// synthesises to memory and reports where each word starts.

#include "platform/agent/engine/CharacterFile.h"
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace agent::engine {

struct Synthesis {
    bool ok = false;
    QString error;
    // False when the character's own voice is not installed and a plain English voice spoke.
    bool ownVoice = true;
    int sampleRate = 22050;
    QByteArray samples;  // 16-bit mono
    struct Word {
        int ms;      // where the word starts in the sound
        int pos;     // where it starts in the text (index into the QString)
        int length;  // in characters of the text
    };
    std::vector<Word> words;
    // Loudness per 20 ms slice, 0 to 255: the mouth follows it.
    std::vector<uint8_t> envelope;
    static constexpr int kSliceMs = 20;
    qint64 DurationUSecs() const { return sampleRate > 0 ? qint64(samples.size() / 2) * 1000000 / sampleRate : 0; }
    int LevelAt(qint64 usecs) const;
};

// One utterance on its way. Done() turns true on the worker; the callback runs on the thread
// that asked, from its event loop.
class SpeechTicket {
public:
    bool Done() const { return done_.load(); }
    std::shared_ptr<const Synthesis> Result() const;
    void Cancel();
    bool Cancelled() const { return cancelled_.load(); }

private:
    friend class SpeechSynth;
    friend struct SynthWorker;
    QString text_;
    VoiceSpec voice_;
    std::function<void()> onDone_;
    std::shared_ptr<Synthesis> result_;
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
};

class SpeechSynth {
public:
    // Queues an utterance. onDone runs on the calling thread's event loop when it is ready,
    // unless the ticket was cancelled first.
    static std::shared_ptr<SpeechTicket> Submit(const QString& text, const VoiceSpec& voice, std::function<void()> onDone);
    // Synthesises at once on the worker and waits for it (tools and tests).
    static std::shared_ptr<const Synthesis> SynthesizeNow(const QString& text, const VoiceSpec& voice);
};

}  // namespace agent::engine
