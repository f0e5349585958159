// The character engine's costs: CPU while the three characters idle, CPU while all three speak
// and move, the frames a second a played animation, a move and speech show (and whether speech
// ever draws a frame twice), the delay from Speak to the first audio sample, and the resident
// memory with the three loaded, with audio going to a null sink. Then, on a private audio server
// (skipped where none can start), what is heard: the delay from Speak to the first sound in the
// recording, and the gaps a busy user-interface thread cuts into the voice.

#include "AudioServer.h"
#include "TestEnv.h"
#include "platform/agent/Engine.h"
#include "platform/agent/engine/EngineCharacter.h"
#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/SpeechSynth.h"
#include "runtime/Events.h"
#include "runtime/Paths.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace agent;

namespace {

QElapsedTimer g_clock;
qint64 g_lastAudioStartNs = -1;

// A null sink that notes when the first sample is handed to it.
class TimedNullOutput : public engine::AudioOutput {
public:
    TimedNullOutput() : inner_(engine::CreateNullAudioOutput()) {}
    bool Start(const QByteArray& samples, int rate) override {
        g_lastAudioStartNs = g_clock.nsecsElapsed();
        return inner_->Start(samples, rate);
    }
    qint64 PlayedUSecs() const override { return inner_->PlayedUSecs(); }
    bool Finished() const override { return inner_->Finished(); }
    void Stop() override { inner_->Stop(); }

private:
    std::unique_ptr<engine::AudioOutput> inner_;
};

double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Percent of one core used while the event loop runs for the given time.
double CpuWhile(int ms, const std::function<void()>& during = nullptr) {
    const double c0 = CpuSeconds();
    QElapsedTimer t;
    t.start();
    if (during) during();
    rt::WaitMs(std::max<qint64>(0, ms - t.elapsed()));
    return 100.0 * (CpuSeconds() - c0) / (double(t.elapsed()) / 1000.0);
}

long ResidentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Frames a second the character's window shows while a request runs.
double FramesPerSecond(const CharacterRef& c, const std::function<RequestRef()>& start) {
    auto* e = dynamic_cast<engine::EngineCharacter*>(c->Instance().get());
    const int f0 = e->Window()->FramesShown();
    QElapsedTimer t;
    t.start();
    RequestRef r = start();
    rt::WaitUntil([&] { return r->IsFinal(); });
    return (e->Window()->FramesShown() - f0) / (double(t.elapsed()) / 1000.0);
}

// Speech heard through the real audio output: the delay to the first sound, and a sentence spoken
// while the user-interface thread stalls for 300 ms three times.
void HeardOnTheAudioServer(AudioServer& server) {
    QTemporaryDir config;
    EngineOptions o;
    o.settingsFile = config.filePath(QStringLiteral("Characters.ini"));
    AgentServer::Install(CreateEngineServer(o));
    AgentControl control;
    for (const char* id : {"Genie", "Peedy"}) control.Characters().Load(QString::fromLatin1(id), QString::fromLatin1(id) + QStringLiteral(".acs"));
    const QList<QPair<const char*, QString>> texts{{"ten words", QStringLiteral("Here we go, get ready to play the animals list")},
                                                   {"one word", QStringLiteral("Yes")}};
    for (const auto& [what, text] : texts) {
        std::vector<double> delays;
        for (int i = 0; i < 6; ++i) {
            CharacterRef c = control.Characters().Item(QString::fromLatin1(i % 2 ? "Genie" : "Peedy"));
            rt::WaitMs(300);
            if (!server.StartRecording()) break;
            // The recording starts just before Speak, so where its first sound lies is the delay
            // (a few milliseconds more, at worst).
            RequestRef r = c->Speak(text);
            rt::WaitMs(1000);
            c->Stop();
            const Recording heard = server.StopRecording();
            if (heard.FirstSoundMs() >= 0) delays.push_back(double(heard.FirstSoundMs()));
        }
        std::sort(delays.begin(), delays.end());
        if (!delays.empty())
            std::printf("Speak to the first sound heard on the audio server (%s): median %.0f ms, worst %.0f ms (target < 150 ms)\n",
                        what, delays[delays.size() / 2], delays.back());
    }

    CharacterRef genie = control.Characters().Item(QStringLiteral("Genie"));
    const QString line = QStringLiteral("Now see how you go with your big brain in the test and see you at the game");
    engine::VoiceSpec voice;
    {
        QString why;
        auto def = engine::LoadCharacterFile(rt::ProgramPath(QStringLiteral("Genie.acs")), &why);
        if (def) voice = def->voice;
    }
    const auto synth = engine::SpeechSynth::SynthesizeNow(line, voice);
    const Recording expected = Recording::Of(synth->samples, synth->sampleRate);
    if (server.StartRecording()) {
        RequestRef r = genie->Speak(line);
        rt::WaitUntil([&] { return r->Status() == StatusInProgress || r->IsFinal(); });
        for (int i = 0; i < 3 && !r->IsFinal(); ++i) {
            rt::WaitMs(400);
            QThread::msleep(300);  // the user-interface thread is busy
        }
        rt::WaitUntil([&] { return r->IsFinal(); });
        rt::WaitMs(300);
        const Recording heard = server.StopRecording();
        std::printf("a sentence with three 300 ms stalls of the user-interface thread: heard for %lld ms, longest silence %lld ms; "
                    "espeak-ng's own: %lld ms, longest silence %lld ms\n",
                    heard.SoundMs(), heard.LongestGapMs(), expected.SoundMs(), expected.LongestGapMs());
    }
    AgentServer::Install(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    g_clock.start();
    // Started before anything opens an audio device, so Qt finds it.
    AudioServer audioServer;
    TestEnv env;
    QTemporaryDir config;
    EngineOptions o;
    o.audio = [] { return std::make_unique<TimedNullOutput>(); };
    o.settingsFile = config.filePath(QStringLiteral("Characters.ini"));
    AgentServer::Install(CreateEngineServer(o));

    AgentControl control;
    std::vector<CharacterRef> chars;
    const char* ids[] = {"Merlin", "Genie", "Peedy"};
    for (const char* id : ids) {
        control.Characters().Load(QString::fromLatin1(id), QString::fromLatin1(id) + QStringLiteral(".acs"));
        CharacterRef c = control.Characters().Item(QString::fromLatin1(id));
        c->SetHeight(int16_t(2 * c->Height()));
        c->SetWidth(int16_t(2 * c->Width()));
        chars.push_back(c);
    }
    for (size_t i = 0; i < chars.size(); ++i) {
        chars[i]->MoveTo(int(40 + 300 * i), 200, 0);
        chars[i]->Show(true);
    }
    std::printf("platform: %s\n", qPrintable(QGuiApplication::platformName()));

    // Idle: let the caches fill over one breathing cycle, then measure.
    rt::WaitMs(3500);
    const double idle = CpuWhile(6000);
    std::printf("idle CPU, three characters: %.1f%% of one core (target < 10%%)\n", idle);

    const QString line = QStringLiteral("Now see how you go with your big brain in the test, see you at the game");
    const double busy = CpuWhile(8000, [&] {
        for (size_t i = 0; i < chars.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                chars[i]->MoveTo(int(40 + 300 * i) + (k % 2 ? 0 : 120), k % 2 ? 200 : 420);
                chars[i]->Speak(line);
            }
        }
    });
    std::printf("CPU while all three speak and move: %.1f%% of one core (target < 20%%)\n", busy);
    for (auto& c : chars) c->Stop();
    rt::WaitMs(500);

    // Frame rates, one character at a time.
    CharacterRef merlin = chars[0];
    const double played = FramesPerSecond(merlin, [&] { return merlin->Play(QStringLiteral("Congratulate")); });
    const double moved = FramesPerSecond(merlin, [&] { return merlin->MoveTo(440, 200); });
    const double back = FramesPerSecond(merlin, [&] { return merlin->MoveTo(40, 200); });
    std::printf("frames a second: played animation %.1f, move %.1f (target about 24)\n", played, (moved + back) / 2);
    auto* e = dynamic_cast<engine::EngineCharacter*>(merlin->Instance().get());
    const int drawn0 = e->Renderer().FramesDrawn();
    const int cached0 = e->Renderer().CachedFrames();
    const QString story = QStringLiteral("Once upon a time a wizard, a genie and a parrot met in a library full of words, "
                                         "and every word they spelled turned into a bird that flew out of the window.");
    double spoken = 0;
    for (int i = 0; i < 2; ++i) spoken += FramesPerSecond(merlin, [&] { return merlin->Speak(story); }) / 2;
    const int drawn = e->Renderer().FramesDrawn() - drawn0;
    // Nothing drawn twice: every frame drawn is still in the cache.
    const int twice = drawn - (e->Renderer().CachedFrames() - cached0);
    std::printf("speaking: %.1f frames a second shown, %d frames drawn, %d drawn twice (target 0; cache of %d frames)\n",
                spoken, drawn, twice, e->Renderer().CacheLimit());

    // Speak to first sample, a ten-word sentence on an idle character.
    const QString ten = QStringLiteral("Here we go, get ready to play the animals list");
    std::vector<double> delays;
    for (int i = 0; i < 7; ++i) {
        CharacterRef c = chars[size_t(i % 3)];
        g_lastAudioStartNs = -1;
        const qint64 t0 = g_clock.nsecsElapsed();
        RequestRef r = c->Speak(ten);
        rt::WaitUntil([&] { return g_lastAudioStartNs >= 0 || r->IsFinal(); });
        if (g_lastAudioStartNs >= 0) delays.push_back(double(g_lastAudioStartNs - t0) / 1e6);
        c->Stop();
        rt::WaitMs(200);
    }
    std::sort(delays.begin(), delays.end());
    if (!delays.empty())
        std::printf("Speak to first audio sample (ten words): median %.1f ms, worst %.1f ms (target < 150 ms)\n",
                    delays[delays.size() / 2], delays.back());
    std::printf("resident memory with the three loaded: %.1f MB (target < 120 MB)\n", ResidentKb() / 1024.0);
    for (auto& c : chars) c.SetNothing();
    control.Dispose();
    AgentServer::Install(nullptr);
    TestEnv::Settle();

    if (audioServer.Running())
        HeardOnTheAudioServer(audioServer);
    else
        std::printf("heard on an audio server: skipped, %s\n", qPrintable(audioServer.Problem()));
    return 0;
}
