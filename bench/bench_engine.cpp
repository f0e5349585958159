// The character engine's costs on a real display: a private X server (Xvfb) when one can be
// started, the offscreen platform otherwise (it says which). For three characters idling (with
// no window manager and then under Openbox),
// playing animations, speaking, moving, and speaking while moving it prints the CPU of this
// process (all its threads), its wake-ups a second (context switches of all its threads) and the
// frames the three windows show a second; then the frames a second of one played animation, move
// and speech (and whether speech ever draws a frame twice), the delay from Speak to the first
// audio sample, and the resident memory with the three loaded, with audio going to a null sink.
// Last, on a private audio server (skipped where none can start), what is heard: the delay from
// Speak to the first sound in the recording, and the gaps a busy user-interface thread cuts into
// the voice.

#include "AudioServer.h"
#include "PrivateDisplay.h"
#include "ProcessFigures.h"
#include "TestEnv.h"
#include "platform/agent/Engine.h"
#include "platform/agent/engine/EngineCharacter.h"
#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/SpeechSynth.h"
#include "runtime/Events.h"
#include "runtime/Paths.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QMap>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

using namespace agent;

namespace {

QElapsedTimer g_clock;
qint64 g_lastAudioStartNs = -1;
PrivateDisplay g_display;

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

// CPU seconds and context switches of every thread of this process, those that ended included:
// a thread that sleeps and is woken switches voluntarily; one the system takes the processor
// from (the busier the machine, the more often) switches involuntarily.
struct Usage {
    double cpu = 0;
    long woken = 0;
    long preempted = 0;
    static Usage Now() {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return {double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6,
                u.ru_nvcsw, u.ru_nivcsw};
    }
};

// Context switches (voluntary and involuntary) and CPU seconds of each living thread, by thread
// name ("main" for the thread of the event loop; threads without a name of their own carry the
// program's).
struct ThreadUse {
    long switches = 0;
    double cpu = 0;
};
QMap<QString, ThreadUse> UseByThread() {
    QMap<QString, ThreadUse> byName;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QString self = QString::number(getpid());
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!comm.open(QIODevice::ReadOnly) || !status.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly)) continue;
        const QString name = tid == self ? QStringLiteral("main") : QString::fromUtf8(comm.readAll().trimmed());
        ThreadUse& use = byName[name];
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.contains("ctxt_switches:")) use.switches += line.mid(line.indexOf(':') + 1).trimmed().toLong();
        // After the name in parentheses: utime and stime are the 12th and 13th fields.
        const QByteArray fields = stat.readAll();
        const QList<QByteArray> after = fields.mid(fields.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 12) use.cpu += double(after[11].toLong() + after[12].toLong()) / double(sysconf(_SC_CLK_TCK));
    }
    return byName;
}

std::vector<engine::EngineCharacter*> g_engines;

// Frames the windows showed, pictures they sent to the screen (frames that look the same as the
// one before are not sent) and frames drawn from the drawing (not found in the cache).
struct Frames {
    int shown = 0, sent = 0, drawn = 0;
    static Frames Now() {
        Frames f;
        for (auto* e : g_engines) {
            f.shown += e->Window()->FramesShown();
            f.sent += e->Window()->Repaints();
            f.drawn += e->Renderer().FramesDrawn();
        }
        return f;
    }
};

// Runs a plain event loop for the given time (the program's own waits add a heartbeat of their
// own, which is not the characters' cost).
void RunFor(qint64 ms) {
    QEventLoop loop;
    QTimer::singleShot(int(std::max<qint64>(0, ms)), &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop for the given time after 'during' and prints what it cost.
void Measure(const char* what, int ms, const std::function<void()>& during = nullptr) {
    const Usage u0 = Usage::Now();
    const QMap<QString, ThreadUse> threads0 = UseByThread();
    const double server0 = g_display.CpuSeconds();
    const Frames frames0 = Frames::Now();
    QElapsedTimer t;
    t.start();
    if (during) during();
    RunFor(ms - t.elapsed());
    const double s = double(t.elapsed()) / 1000.0;
    const Usage u1 = Usage::Now();
    const Frames frames1 = Frames::Now();
    const double woken = double(u1.woken - u0.woken) / s;
    const double preempted = double(u1.preempted - u0.preempted) / s;
    std::printf("%-25s CPU %5.1f%% of one core, %5.0f wake-ups a second (%.0f woken, %.0f preempted), %5.1f frames shown a second\n",
                what, 100.0 * (u1.cpu - u0.cpu) / s, woken + preempted, woken, preempted, (frames1.shown - frames0.shown) / s);
    std::printf("%-25s pictures sent %.1f a second, frames drawn %.1f a second", "", (frames1.sent - frames0.sent) / s,
                (frames1.drawn - frames0.drawn) / s);
    if (g_display.Pid() > 0) std::printf(", X server CPU %.1f%%", 100.0 * (g_display.CpuSeconds() - server0) / s);
    std::printf("\n");
    // Where the wake-ups and the CPU go: threads that woke at least once a second or used 0.1%.
    const QMap<QString, ThreadUse> threads1 = UseByThread();
    QString byThread;
    for (auto it = threads1.begin(); it != threads1.end(); ++it) {
        const double perSecond = double(it.value().switches - threads0.value(it.key()).switches) / s;
        const double cpu = 100.0 * (it.value().cpu - threads0.value(it.key()).cpu) / s;
        if (perSecond >= 1 || cpu >= 0.1)
            byThread += QStringLiteral(" %1 %2 (%3%),").arg(it.key()).arg(perSecond, 0, 'f', 0).arg(cpu, 0, 'f', 1);
    }
    byThread.chop(1);
    std::printf("%-25s by thread, wake-ups a second (CPU):%s\n", "", qPrintable(byThread));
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
    // A real display when one can be had: the offscreen platform skips the work the X server
    // makes (outlines, flushing pictures) and reports far less than a desktop costs.
    const bool real = g_display.Start();
    if (real) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    g_clock.start();
    // Started before anything opens an audio device, so Qt finds it.
    AudioServer audioServer;
    TestEnv env;
    QWidget screen;
    screen.setStyleSheet(QStringLiteral("background: #dbe4ff;"));
    screen.setGeometry(QGuiApplication::primaryScreen()->geometry());
    screen.show();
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
        g_engines.push_back(dynamic_cast<engine::EngineCharacter*>(c->Instance().get()));
    }
    auto home = [](size_t i) { return QPoint(int(40 + 320 * i), 200); };
    for (size_t i = 0; i < chars.size(); ++i) {
        chars[i]->MoveTo(home(i).x(), home(i).y(), 0);
        chars[i]->Show(true);
    }
    if (real)
        std::printf("platform: xcb on a private Xvfb (%s, 1024 x 768 x 24, no compositor)\n", g_display.Name().c_str());
    else
        std::printf("platform: %s (no X server could be started: the display's own costs are not measured)\n",
                    qPrintable(QGuiApplication::platformName()));
    std::printf("three characters at twice their size; targets: idle < 2.5%% and < 150 wake-ups a second, "
                "speaking and moving < 6%%\n");
    auto stopAll = [&] {
        for (auto& c : chars) c->Stop();
        for (size_t i = 0; i < chars.size(); ++i) chars[i]->MoveTo(home(i).x(), home(i).y(), 0);
        rt::WaitMs(500);
    };

    // Idle: let the caches fill over one breathing cycle, then measure. Blinks still come on
    // frames not yet drawn with closed eyes for a few minutes; then idling draws nothing, as
    // measured once those frames are drawn here beforehand.
    rt::WaitMs(3500);
    Measure("idle:", 6000);
    for (auto* e : g_engines) {
        const engine::CharacterDef& def = e->Definition();
        const int idle = def.FindAnimation(QStringLiteral("Idle"));
        auto& renderer = const_cast<engine::FrameRenderer&>(e->Renderer());
        for (int f = 0; idle >= 0 && f < def.animations[size_t(idle)].FrameCount(); ++f)
            for (bool blink : {false, true}) renderer.FrameFor({idle, f, -1, blink});
    }
    Measure("idle, every frame drawn:", 6000);
    // The same under a window manager that does not composite (Openbox), as many school
    // machines run: the characters' windows are none of its business, so it should cost nothing.
    if (real) {
        if (g_display.StartOpenbox()) Measure("idle under Openbox:", 6000);
        else std::printf("idle under Openbox: skipped, Openbox could not be started\n");
    }

    const QStringList played{"Congratulate", "Wave", "Surprised", "GetAttention", "Process", "DoMagic2"};
    Measure("playing animations:", 6000, [&] {
        for (auto& c : chars)
            for (int k = 0; k < 3; ++k)
                for (const QString& a : played) c->Play(a);
    });
    stopAll();

    const QString story = QStringLiteral("Once upon a time a wizard, a genie and a parrot met in a library full of words, "
                                         "and every word they spelled turned into a bird that flew out of the window.");
    Measure("speaking:", 6000, [&] {
        for (auto& c : chars)
            for (int k = 0; k < 2; ++k) c->Speak(story);
    });
    stopAll();

    Measure("moving:", 6000, [&] {
        for (size_t i = 0; i < chars.size(); ++i)
            for (int k = 0; k < 8; ++k) chars[i]->MoveTo(home(i).x(), k % 2 ? home(i).y() : home(i).y() + 260);
    });
    stopAll();

    const QString line = QStringLiteral("Now see how you go with your big brain in the test, see you at the game");
    Measure("speaking and moving:", 8000, [&] {
        for (size_t i = 0; i < chars.size(); ++i) {
            for (int k = 0; k < 3; ++k) {
                chars[i]->MoveTo(home(i).x() + (k % 2 ? 0 : 120), k % 2 ? home(i).y() : home(i).y() + 220);
                chars[i]->Speak(line);
            }
        }
    });
    stopAll();

    // Frame rates, one character at a time.
    CharacterRef merlin = chars[0];
    const double playedFps = FramesPerSecond(merlin, [&] { return merlin->Play(QStringLiteral("Congratulate")); });
    const double moved = FramesPerSecond(merlin, [&] { return merlin->MoveTo(440, 200); });
    const double back = FramesPerSecond(merlin, [&] { return merlin->MoveTo(40, 200); });
    std::printf("one character, frames a second: played animation %.1f, move %.1f (target about 24)\n", playedFps,
                (moved + back) / 2);
    auto* e = g_engines[0];
    const int drawn0 = e->Renderer().FramesDrawn();
    const int again0 = e->Renderer().FramesDrawnAgain();
    double spoken = 0;
    for (int i = 0; i < 2; ++i) spoken += FramesPerSecond(merlin, [&] { return merlin->Speak(story); }) / 2;
    const int drawn = e->Renderer().FramesDrawn() - drawn0;
    const int twice = e->Renderer().FramesDrawnAgain() - again0;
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
    g_engines.clear();
    control.Dispose();
    AgentServer::Install(nullptr);
    TestEnv::Settle();

    if (audioServer.Running())
        HeardOnTheAudioServer(audioServer);
    else
        std::printf("heard on an audio server: skipped, %s\n", qPrintable(audioServer.Problem()));
    return 0;
}
