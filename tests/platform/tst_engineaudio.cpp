// The characters' voices through a real audio server: a private PulseAudio daemon with a null
// sink, whose monitor is recorded to hear what the children would hear. Without a daemon every
// test here is skipped, never passed.

#include "AudioServer.h"
#include "EngineEnv.h"
#include "platform/agent/engine/SpeechSynth.h"
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

using namespace agent;
using enginetest::EngineEnv;
using enginetest::WaitFinal;

namespace {

// Gives each EngineEnv a factory that makes a new device audio output on each call, so the
// characters' speech goes out through the audio server and reaches the recorded monitor.
engine::AudioOutputFactory DeviceAudio() {
    return [] { return engine::CreateDeviceAudioOutput(); };
}

// Synthesises the same text directly in the character's voice to get a reference recording. If
// synthesis fails or reports not ok, it returns an empty Recording; speechIsHeard catches this by
// requiring more than 1000 ms of sound.
Recording Expected(const CharacterRef& c, const QString& text) {
    const auto synth = engine::SpeechSynth::SynthesizeNow(text, EngineEnv::Engine(c)->Definition().voice);
    return synth && synth->ok ? Recording::Of(synth->samples, synth->sampleRate) : Recording();
}

// Puts the heard and expected measurements on one line, used both for the qInfo log and as each
// failure message.
QString Figures(const Recording& heard, const Recording& expected) {
    return QStringLiteral("heard %1 ms at %2 dB, longest silence %3 ms; espeak-ng: %4 ms at %5 dB, longest silence %6 ms")
        .arg(heard.SoundMs())
        .arg(heard.LevelDb(), 0, 'f', 1)
        .arg(heard.LongestGapMs())
        .arg(expected.SoundMs())
        .arg(expected.LevelDb(), 0, 'f', 1)
        .arg(expected.LongestGapMs());
}

}  // namespace

class TestEngineAudio : public QObject {
    Q_OBJECT
    std::unique_ptr<AudioServer> server_;

private slots:
    // QSKIP here skips every test in the class, so a missing daemon shows up as skipped with the
    // server's reason.
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        server_ = std::make_unique<AudioServer>();
        if (!server_->Running()) QSKIP(qPrintable(QStringLiteral("no audio server: ") + server_->Problem()));
    }
    // Releases the audio server after the last test.
    void cleanupTestCase() { server_.reset(); }

    void speechIsHeard_data() {
        QTest::addColumn<QString>("who");
        for (const char* who : {"Merlin", "Genie", "Peedy"}) QTest::newRow(who) << QString::fromLatin1(who);
    }
    void speechIsHeard() {
        QFETCH(QString, who);
        EngineEnv e(DeviceAudio());
        CharacterRef c = e.Load(who, who + QStringLiteral(".acs"));
        c->Show(true);
        const QString text = QStringLiteral("Here we go, get ready to play the animals list");
        const Recording expected = Expected(c, text);
        // Makes sure the reference is long enough that comparing levels and durations means
        // something.
        QVERIFY(expected.SoundMs() > 1000);
        // Recording starts before Speak so the start of the sentence is captured.
        QVERIFY(server_->StartRecording());
        RequestRef s = c->Speak(text);
        QVERIFY(WaitFinal(s.shared(), 20000));
        QCOMPARE(s->Status(), int(StatusComplete));
        QTest::qWait(300);  // the monitor hands on the last samples a moment later
        const Recording heard = server_->StopRecording();
        qInfo("%s: %s", qPrintable(who), qPrintable(Figures(heard, expected)));
        // The whole sentence, at the synthesiser's loudness, lasting as long as it should.
        QVERIFY2(heard.LevelDb() > expected.LevelDb() - 6, qPrintable(Figures(heard, expected)));
        // The allowed difference in sound length is the larger of 150 ms and a tenth of the
        // expected length. For example, 2400 ms expected allows 240 ms, and 1000 ms expected
        // allows 150 ms.
        QVERIFY2(std::abs(heard.SoundMs() - expected.SoundMs()) <= std::max<qint64>(150, expected.SoundMs() / 10),
                 qPrintable(Figures(heard, expected)));
    }

    void stopCutsTheVoiceOff() {
        EngineEnv e(DeviceAudio());
        CharacterRef c = e.Load(QStringLiteral("Merlin"), QStringLiteral("Merlin.acs"));
        const QString text = QStringLiteral("Once upon a time a wizard lived in a tall tower full of books and spells");
        const Recording expected = Expected(c, text);
        QVERIFY(server_->StartRecording());
        QElapsedTimer clock;
        clock.start();
        RequestRef s = c->Speak(text);
        // A second request is queued behind the first, so the test can check that Stop also ends
        // waiting requests and nothing is spoken after it.
        RequestRef next = c->Speak(QStringLiteral("Never said"));
        // Waits until the first request is actually speaking before timing the stop.
        QVERIFY(TestEnv::Until([&] { return s->Status() == StatusInProgress; }, 10000));
        QTest::qWait(700);
        // The clock started just after recording began, so stoppedAt is roughly on the recording's
        // own time line.
        const qint64 stoppedAt = clock.elapsed();
        c->Stop();
        QVERIFY(TestEnv::Until([&] { return s->IsFinal() && next->IsFinal(); }));
        QCOMPARE(s->Status(), int(StatusInterrupted));
        QCOMPARE(next->Status(), int(StatusInterrupted));
        // Keeps recording after the stop so any audio that leaks out late would still be caught.
        QTest::qWait(700);
        const Recording heard = server_->StopRecording();
        // End of the heard sound on the recording's time line, to compare with stoppedAt.
        const qint64 lastSound = heard.FirstSoundMs() + heard.SoundMs();
        const QString figures = QStringLiteral("stopped at %1 ms, last sound at %2 ms; %3").arg(stoppedAt).arg(lastSound).arg(Figures(heard, expected));
        qInfo("%s", qPrintable(figures));
        // Heard until the stop, silent from a moment after it.
        QVERIFY2(heard.SoundMs() > 300, qPrintable(figures));
        QVERIFY2(lastSound < stoppedAt + 250, qPrintable(figures));
        // Less than half the full sentence proves the voice was cut rather than played out.
        QVERIFY2(heard.SoundMs() < expected.SoundMs() / 2, qPrintable(figures));
    }

    void stalledScreensLeaveNoGapInTheVoice() {
        // The screens may stall for a moment (a big list read, a screenshot): the voice goes on.
        EngineEnv e(DeviceAudio());
        CharacterRef c = e.Load(QStringLiteral("Genie"), QStringLiteral("Genie.acs"));
        const QString text = QStringLiteral("Now see how you go with your big brain in the test and see you at the game");
        const Recording expected = Expected(c, text);
        QVERIFY(server_->StartRecording());
        RequestRef s = c->Speak(text);
        QVERIFY(TestEnv::Until([&] { return s->Status() == StatusInProgress; }, 10000));
        // Up to three times, and only while speech lasts: lets the event loop run for 400 ms, then
        // blocks this thread for 300 ms, imitating a stalled screen.
        for (int i = 0; i < 3 && !s->IsFinal(); ++i) {
            QTest::qWait(400);
            QThread::msleep(300);
        }
        QVERIFY(WaitFinal(s.shared(), 20000));
        QCOMPARE(s->Status(), int(StatusComplete));
        QTest::qWait(300);
        const Recording heard = server_->StopRecording();
        qInfo("%s", qPrintable(Figures(heard, expected)));
        // A 300 ms block that reached the audio would make a gap far wider than the synthesiser's
        // own longest silence plus 40 ms.
        QVERIFY2(heard.LongestGapMs() <= expected.LongestGapMs() + 40, qPrintable(Figures(heard, expected)));
        QVERIFY2(heard.SoundMs() <= expected.SoundMs() + 100, qPrintable(Figures(heard, expected)));
    }

    void manyShortSpeechesStopsAndUnloads() {
        // Short utterances that end by themselves, Stop and StopAll in the middle of speech, and
        // characters unloaded while they speak: every request ends, and nothing else happens.
        EngineEnv e(DeviceAudio());
        const QStringList ids{QStringLiteral("Merlin"), QStringLiteral("Genie"), QStringLiteral("Peedy")};
        const QStringList lines{QStringLiteral("Yes"), QStringLiteral("Well done"), QStringLiteral("Hi"), QStringLiteral("Good")};
        QList<RequestRef> all;
        for (int round = 0; round < 12; ++round) {
            QList<CharacterRef> chars;
            for (const QString& id : ids) chars << e.Load(id, id + QStringLiteral(".acs"));
            for (int k = 0; k < 2; ++k)
                for (int i = 0; i < chars.size(); ++i) all << chars[i]->Speak(lines[(round + i + k) % lines.size()]);
            // Waits between 150 and 390 ms depending on round % 5, so stops land at different
            // points in the speech.
            QTest::qWait(150 + 60 * (round % 5));
            // round % 4 picks Stop, StopAll("Speak"), StopAll() or no stop, so each kind runs
            // three times over the 12 rounds.
            switch (round % 4) {
            case 0: chars[0]->Stop(); break;
            case 1: chars[1]->StopAll(QStringLiteral("Speak")); break;
            case 2: chars[2]->StopAll(); break;
            default: break;  // all of it is said
            }
            // Adds a further 0, 40 or 80 ms of delay.
            QTest::qWait(40 * (round % 3));
            // On odd rounds one character is unloaded mid-speech, and its handle is dropped on the
            // next line.
            if (round % 2) {
                // Unloaded in the middle of speech: the last handle goes, the character with it.
                e.control->Characters().Unload(ids[round % 3]);
                chars[round % 3].SetNothing();
            }
            // Checks every request made so far, from all rounds, with up to 30 s for them all to
            // end.
            QVERIFY(TestEnv::Until([&] { return std::all_of(all.begin(), all.end(), [](const RequestRef& r) { return r->IsFinal(); }); }, 30000));
            // Unloads whichever characters are still loaded; Ids is checked against the
            // lower-cased name.
            for (const QString& id : ids)
                if (e.control->Characters().Ids().contains(id.toLower())) e.control->Characters().Unload(id);
            chars.clear();
            TestEnv::Settle();
        }
        // Every request must end either complete or interrupted, and with no other status.
        for (const RequestRef& r : all) QVERIFY(r->Status() == StatusComplete || r->Status() == StatusInterrupted);
    }
};

// Generates main, which runs the test class.
QTEST_MAIN(TestEngineAudio)
#include "tst_engineaudio.moc"
