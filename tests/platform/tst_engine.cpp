// The real character engine: request statuses, queues, stopping, speech with the balloon,
// errors, handles, windows, the property sheet and the shipped characters. Audio goes to a
// null sink (the real audio server's tests are in tst_engineaudio); a small character of the
// test's own keeps the timing short and exact.

#include "EngineEnv.h"
#include "Errors.h"
#include "TestEnv.h"
#include "platform/agent/Engine.h"
#include "platform/agent/engine/Balloon.h"
#include "platform/agent/engine/CharacterFile.h"
#include "platform/agent/engine/EngineCharacter.h"
#include "platform/agent/engine/EngineServer.h"
#include "platform/agent/engine/FrameRenderer.h"
#include "platform/agent/engine/PropertySheet.h"
#include "platform/agent/engine/SpeechSynth.h"
#include "runtime/Numeric.h"
#include "shell/Common.h"
#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QElapsedTimer>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace agent;
using agent::engine::EngineCharacter;
using enginetest::EngineEnv;
using enginetest::WaitFinal;

namespace {

// Wraps IsFinal so that Until predicates waiting on several requests at once stay short; the tests
// treat Complete, Interrupted and Failed as final.
bool Final(const RequestPtr& r) { return r->IsFinal(); }

// The median pitch of voiced speech in Hz: per 40 ms frame, the period with the strongest
// autocorrelation between 70 and 400 Hz.
double MedianPitch(const engine::Synthesis& s) {
    // Reads the raw bytes as signed 16-bit samples, so n is half the byte count. At 22050 Hz, for
    // instance, a frame is 22050 / 25 = 882 samples (40 ms), minLag is 55 (the 400 Hz period) and
    // maxLag is 315 (the 70 Hz period).
    const auto* pcm = reinterpret_cast<const int16_t*>(s.samples.constData());
    const int n = int(s.samples.size() / 2);
    const int frame = s.sampleRate / 25, minLag = s.sampleRate / 400, maxLag = s.sampleRate / 70;
    std::vector<double> pitches;
    // The loop stops while start + frame + maxLag is still below n, so pcm[i + lag] stays in range
    // even at the largest lag. A short synthesis with fewer samples than that yields no pitches at
    // all.
    for (int start = 0; start + frame + maxLag < n; start += frame) {
        double energy = 0;
        for (int i = start; i < start + frame; ++i) energy += double(pcm[i]) * pcm[i];
        // Root mean square on the 16-bit scale. Frames under 2000 count as silence or hiss and add
        // no pitch.
        if (std::sqrt(energy / frame) < 2000) continue;  // quiet or unvoiced
        int best = 0;
        // Starting at 0.5 means a lag is kept only if its normalised correlation beats 0.5. When
        // none does, best stays 0 and the frame is dropped below.
        double bestScore = 0.5;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            double sum = 0, other = 0;
            for (int i = start; i < start + frame; ++i) {
                sum += double(pcm[i]) * pcm[i + lag];
                other += double(pcm[i + lag]) * pcm[i + lag];
            }
            // The normalised correlation is near 1 when the frame repeats itself every lag
            // samples. The +1 keeps the division finite when the shifted window is silent.
            const double score = sum / std::sqrt(energy * other + 1);
            if (score > bestScore) {
                bestScore = score;
                best = lag;
            }
        }
        // Turns a period into a frequency: at 22050 Hz a best lag of 147 samples gives 150 Hz.
        if (best) pitches.push_back(double(s.sampleRate) / best);
    }
    // Returns 0 when no frame was voiced. The caller's check pitch > lastPitch * 1.12 then fails
    // even for the first voice, since 0 is not above 0.
    if (pitches.empty()) return 0;
    std::sort(pitches.begin(), pitches.end());
    // Takes the upper middle for an even count, e.g. index 2 of 4 sorted pitches. The median keeps
    // octave errors in a few frames from moving the result.
    return pitches[pitches.size() / 2];
}

}  // namespace

// Most slots build their own EngineEnv, and e.Load() with no arguments loads the test's small
// character under the id Tester (errorsTheScreensRelyOn unloads it by that name). The remaining
// slots call renderer, window, balloon or parser helpers directly.
class TestEngine : public QObject {
    Q_OBJECT
private slots:
    // Qt's test mode makes QStandardPaths return separate test locations, so settings the property
    // sheet writes stay out of the user's real ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void statusGoesPendingInProgressComplete() {
        EngineEnv e;
        RequestRef load = e.control->Characters().Load(QStringLiteral("Tester"), QStringLiteral("Tester.acs"));
        // Load returns a request at once. The file is read later, from the event loop.
        QCOMPARE(load->Status(), int(StatusPending));
        QVERIFY(WaitFinal(load.shared()));
        QCOMPARE(load->Status(), int(StatusComplete));
        CharacterRef c = e.control->Characters().Item(QStringLiteral("Tester"));
        RequestRef show = c->Show(true);
        RequestRef wave = c->Play(QStringLiteral("Wave"));
        QList<int> seen;
        // Connecting after Play still catches every change, because statuses are only changed from
        // the event loop, never inside the call.
        QObject::connect(wave.shared().get(), &Request::statusChanged, [&](int s) { seen << s; });
        // Nothing changes inside the call that made the request.
        QCOMPARE(show->Status(), int(StatusPending));
        QCOMPARE(wave->Status(), int(StatusPending));
        QVERIFY(WaitFinal(wave.shared()));
        // The show was queued ahead of the wave, so by the time the wave is final the show must
        // already be complete.
        QCOMPARE(show->Status(), int(StatusComplete));
        // Exactly two signals, InProgress then Complete: Pending is never signalled, and neither
        // status is sent twice.
        QCOMPARE(seen, (QList<int>{StatusInProgress, StatusComplete}));
        QVERIFY(c->Visible());
    }

    void oneCharacterActsInOrderTwoSideBySide() {
        EngineEnv e;
        CharacterRef tester = e.Load();
        CharacterRef merlin = e.Load(QStringLiteral("Merlin"), QStringLiteral("Merlin.acs"));
        QStringList started;
        // Each request's InProgress is recorded under a short name, giving the order in which
        // requests actually start.
        auto track = [&](const RequestRef& r, const QString& name) {
            QObject::connect(r.shared().get(), &Request::statusChanged, [&started, name](int s) {
                if (s == StatusInProgress) started << name;
            });
        };
        RequestRef a = tester->Play(QStringLiteral("Long"));
        RequestRef b = tester->Play(QStringLiteral("Wave"));
        RequestRef m = merlin->Play(QStringLiteral("Wave"));
        track(a, QStringLiteral("a"));
        track(b, QStringLiteral("b"));
        track(m, QStringLiteral("m"));
        // Merlin's wave runs while the tester's long animation does; the tester's wave waits for it.
        QVERIFY(TestEnv::Until([&] { return m->Status() == StatusInProgress; }));
        QCOMPARE(a->Status(), int(StatusInProgress));
        // The tester's second request waits behind its first, even though another character is
        // already busy.
        QCOMPARE(b->Status(), int(StatusPending));
        QVERIFY(WaitFinal(b.shared()));
        QCOMPARE(a->Status(), int(StatusComplete));
        // Requests on one character start in the order they were made.
        QCOMPARE(started.indexOf(QStringLiteral("a")) < started.indexOf(QStringLiteral("b")), true);
    }

    void stopInterruptsEveryRequest() {
        EngineEnv e;
        CharacterRef c = e.Load();
        RequestRef a = c->Play(QStringLiteral("Long"));
        RequestRef b = c->Play(QStringLiteral("Wave"));
        RequestRef s = c->Speak(QStringLiteral("Never said"));
        QVERIFY(TestEnv::Until([&] { return a->Status() == StatusInProgress; }));
        // Stop with no argument interrupts the running request as well as everything still queued
        // behind it, speech included.
        c->Stop();
        // Marked from the event loop, not inside Stop.
        QCOMPARE(a->Status(), int(StatusInProgress));
        QVERIFY(TestEnv::Until([&] { return Final(a.shared()) && Final(b.shared()) && Final(s.shared()); }));
        // All three requests end Interrupted, whether they were running or still pending.
        for (const RequestRef& r : {a, b, s}) QCOMPARE(r->Status(), int(StatusInterrupted));
        // The character goes on with what comes next.
        RequestRef next = c->Play(QStringLiteral("Wave"));
        QVERIFY(WaitFinal(next.shared()));
        QCOMPARE(next->Status(), int(StatusComplete));
    }

    void stopOneRequestLeavesTheRest() {
        EngineEnv e;
        CharacterRef c = e.Load();
        RequestRef a = c->Play(QStringLiteral("Wave"));
        RequestRef b = c->Play(QStringLiteral("Long"));
        RequestRef d = c->Play(QStringLiteral("Wave"));
        // b is stopped while still pending behind a. The requests on either side of it are
        // untouched: a completes, and d runs once b is dropped.
        c->Stop(b);
        QVERIFY(WaitFinal(d.shared()));
        QCOMPARE(a->Status(), int(StatusComplete));
        QCOMPARE(b->Status(), int(StatusInterrupted));
        QCOMPARE(d->Status(), int(StatusComplete));
    }

    void stopAllByType_data() {
        QTest::addColumn<QString>("types");
        // The letters stand for the four requests below: P play, S speak, M move, H show.
        QTest::addColumn<QString>("interrupted");  // of play, speak, move, show
        // An empty type list stops every kind of request.
        QTest::newRow("none means all") << "" << "PSMH";
        QTest::newRow("speak") << "Speak" << "S";
        // Type names are matched without regard to case and separated by commas.
        QTest::newRow("any order and case") << "sPEAK,move" << "SM";
        // Stopping plays also stops the Show request.
        QTest::newRow("play covers showing") << "Play" << "PH";
        // The list used by the scenes, where an extra name such as Get still leaves all four kinds
        // interrupted.
        QTest::newRow("the scenes' list") << "Move,Speak,Play,Get" << "PSMH";
    }
    void stopAllByType() {
        QFETCH(QString, types);
        QFETCH(QString, interrupted);
        EngineEnv e;
        CharacterRef c = e.Load();
        // The long animation runs first and holds the queue, so the four requests under test are
        // all still pending when StopAll is called.
        RequestRef block = c->Play(QStringLiteral("Long"));
        RequestRef play = c->Play(QStringLiteral("Wave"));
        RequestRef speak = c->Speak(QStringLiteral("Hi"));
        RequestRef move = c->MoveTo(5, 5);
        RequestRef show = c->Show(true);
        // Stopping the blocker lets the requests that StopAll spares run to completion; without it
        // Until would wait through the whole long animation.
        c->Stop(block);
        c->StopAll(types);
        QVERIFY(TestEnv::Until([&] { return Final(play.shared()) && Final(speak.shared()) && Final(move.shared()) && Final(show.shared()); }));
        const QList<QPair<QChar, RequestRef>> all{{'P', play}, {'S', speak}, {'M', move}, {'H', show}};
        // A request whose letter is listed must be Interrupted, and every other one Complete.
        for (const auto& [code, r] : all)
            QCOMPARE(r->Status(), interrupted.contains(code) ? int(StatusInterrupted) : int(StatusComplete));
    }

    void unknownAnimationFailsWithoutStoppingTheQueue() {
        EngineEnv e;
        CharacterRef c = e.Load();
        // An unknown animation fails only its own request; the queue moves on to the next one.
        RequestRef bad = c->Play(QStringLiteral("NoSuchDance"));
        RequestRef good = c->Play(QStringLiteral("wAVE"));  // names match without regard to case
        QVERIFY(WaitFinal(good.shared()));
        QCOMPARE(bad->Status(), int(StatusFailed));
        QCOMPARE(good->Status(), int(StatusComplete));
    }

    void speechWithoutAudioDeviceFails() {
        // The factory passed to EngineEnv provides the audio output. A missing one makes spoken
        // speech fail.
        EngineEnv e([] { return engine::CreateMissingAudioOutput(); });
        CharacterRef c = e.Load();
        c->Show(true);
        RequestRef s = c->Speak(QStringLiteral("Hello there"));
        RequestRef after = c->Play(QStringLiteral("Wave"));
        QVERIFY(WaitFinal(after.shared()));
        QCOMPARE(s->Status(), int(StatusFailed));
        QCOMPARE(after->Status(), int(StatusComplete));
        // The failed speech leaves no balloon open.
        QVERIFY(!c->Balloon().Visible());
    }

    void silentSpeechIsTimedAndShown() {
        // Spoken output off: no device is needed; the speech lasts as long as it would sound.
        EngineEnv e([] { return engine::CreateMissingAudioOutput(); }, 4.0);
        e.SetSpoken(false);
        CharacterRef c = e.Load();
        c->Show(true);
        const QString text = QStringLiteral("One two three four five six");
        // Synthesises the same text with the character's own voice, to learn how long it would
        // sound.
        const auto synth = engine::SpeechSynth::SynthesizeNow(text, EngineEnv::Engine(c)->Definition().voice);
        QVERIFY(synth->ok);
        QElapsedTimer t;
        t.start();
        RequestRef s = c->Speak(text);
        QVERIFY(WaitFinal(s.shared()));
        QCOMPARE(s->Status(), int(StatusComplete));
        // Converts microseconds to milliseconds, then divides by 4. For example 3,000,000 µs gives
        // 750 ms, and the request must last at least 600 ms (80%) to pass.
        const qint64 expected = synth->DurationUSecs() / 1000 / 4;
        QVERIFY2(t.elapsed() >= expected * 8 / 10, qPrintable(QString::number(t.elapsed())));
        // With no sound the balloon still shows the whole text.
        QCOMPARE(EngineEnv::Engine(c)->BalloonWindow()->ShownText(), text);
    }

    void balloonRevealsWordsWithTheVoice() {
        EngineEnv e([] { return engine::CreateNullAudioOutput(1.0); });
        CharacterRef c = e.Load();
        c->Show(true);
        const QString text = QStringLiteral("Welcome to the land of magic spelling games");
        RequestRef s = c->Speak(text);
        auto* balloon = EngineEnv::Engine(c)->BalloonWindow();
        QList<int> counts;
        // Each poll records the balloon's revealed word count while it is visible, adding it only
        // when it differs from the last one recorded.
        QVERIFY(TestEnv::Until([&] {
            if (balloon->isVisible() && (counts.isEmpty() || counts.last() != balloon->Revealed())) counts << balloon->Revealed();
            return Final(s.shared());
        }));
        QCOMPARE(s->Status(), int(StatusComplete));
        // Word by word: several steps, never backwards, all words at the end.
        QVERIFY2(counts.size() >= 4, qPrintable(QString::number(counts.size())));
        // Sorted means the count never went back.
        QVERIFY(std::is_sorted(counts.begin(), counts.end()));
        QCOMPARE(balloon->ShownText(), text);
        // The balloon is still up when the speech ends.
        QVERIFY(c->Balloon().Visible());
        // The balloon closes a moment after the speech.
        QVERIFY(TestEnv::Until([&] { return !c->Balloon().Visible(); }, 4000));
    }

    void mapShowsOneTextAndSpeaksAnother() {
        EngineEnv e([] { return engine::CreateNullAudioOutput(8.0); });
        CharacterRef c = e.Load();
        c->Show(true);
        // The map tag speaks "kat" but shows the asterisks in the balloon.
        RequestRef s = c->Speak(QStringLiteral("Anna, how do you spell: \\map=\"kat\"=\"*****\"\\?"));
        QVERIFY(WaitFinal(s.shared()));
        QCOMPARE(EngineEnv::Engine(c)->BalloonWindow()->ShownText(), QStringLiteral("Anna, how do you spell: *****?"));
    }

    void balloonVisibleFalseHidesUntilNextSpeech() {
        EngineEnv e([] { return engine::CreateNullAudioOutput(1.0); });
        CharacterRef c = e.Load();
        c->Show(true);
        RequestRef first = c->Speak(QStringLiteral("The first thing I say is rather long indeed"));
        QVERIFY(TestEnv::Until([&] { return c->Balloon().Visible(); }));
        // SetVisible(false) takes effect at once, in the middle of the first speech.
        c->Balloon().SetVisible(false);
        QVERIFY(!c->Balloon().Visible());
        RequestRef second = c->Speak(QStringLiteral("And then this"));
        // The next speech shows the balloon again, by the time it is in progress.
        QVERIFY(TestEnv::Until([&] { return second->Status() == StatusInProgress && c->Balloon().Visible(); }));
        QVERIFY(WaitFinal(second.shared()));
        // Hiding the balloon did not stop the first speech; it completed.
        QCOMPARE(first->Status(), int(StatusComplete));
    }

    void balloonStaysOnScreenAndPagesLongSpeech() {
        TestEnv env;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        engine::Balloon b(QStringLiteral("Test"));
        QStringList words;
        // Seventy words, far more than four lines hold, to force paging.
        for (int i = 0; i < 70; ++i) words << QStringLiteral("word%1").arg(i);
        const QString text = words.join(QLatin1Char(' '));
        // A character at the left edge, near the top: the balloon moves in and goes below.
        b.Open(text, QRect(screen.left(), screen.top() + 10, 256, 256), QPoint(screen.left() + 20, screen.top() + 20));
        // Only one word is revealed before geometry is checked, so the size must already be fixed
        // before the text grows.
        b.Reveal(1);
        QVERIFY(screen.contains(b.geometry()));
        QVERIFY(!b.TailDown());
        // Four lines at a time, however long the speech.
        const int height = b.height();
        // The height stays under eight line heights plus 60 px. The test allows this much for a
        // four-line balloon, far below what 70 words laid out in full would need.
        QVERIFY2(height < 8 * QFontMetrics(b.font()).height() + 60, qPrintable(QString::number(height)));
        b.Reveal(b.WordCount());
        QCOMPARE(b.ShownText(), text);
        // Revealing every word pages the text instead of growing the balloon.
        QCOMPARE(b.height(), height);
        // A larger font applies to the open balloon at once.
        b.SetFontSize(22);
        // Changing the font size resizes an open balloon at once.
        QVERIFY(b.height() > height);
        // Where there is room the balloon sits above the head.
        b.Open(QStringLiteral("Hello"), QRect(400, 400, 256, 256), QPoint(528, 410));
        b.Reveal(1);
        QVERIFY(b.TailDown());
        // The balloon's bottom stays at or above the tail point's y of 410.
        QVERIFY(b.geometry().bottom() <= 410);
    }

    void moveGoesThereAndHidesTheBalloon() {
        EngineEnv e;
        CharacterRef c = e.Load();
        c->Show(true);
        RequestRef s = c->Speak(QStringLiteral("Off I go"));
        QVERIFY(WaitFinal(s.shared()));
        // After the speech completes the balloon is still open. The move is what closes it.
        QVERIFY(c->Balloon().Visible());
        const int x0 = c->Left();
        RequestRef m = c->MoveTo(x0 + 300, 40);
        QVERIFY(TestEnv::Until([&] { return m->Status() == StatusInProgress; }));
        // The balloon is closed as soon as the move is in progress.
        QVERIFY(!c->Balloon().Visible());
        // Catching the window part way (more than 30 px from either end) shows that it slides
        // rather than jumping.
        QVERIFY(TestEnv::Until([&] { return c->Left() > x0 + 30 && c->Left() < x0 + 270; }));
        QVERIFY(WaitFinal(m.shared()));
        QCOMPARE(int(c->Left()), x0 + 300);
        QCOMPARE(int(c->Top()), 40);
    }

    void moveDurationGrowsWithDistance() {
        EngineEnv e;
        CharacterRef c = e.Load();
        c->Show(true);
        // Puts the character at the origin before anything is timed; the timed moves below use the
        // default speed.
        c->MoveTo(0, 0, 0);
        // Measures from the call until the move request is final.
        auto timeMove = [&](int x) {
            QElapsedTimer t;
            t.start();
            RequestRef m = c->MoveTo(x, 0);
            WaitFinal(m.shared());
            return t.elapsed();
        };
        const qint64 shortMove = timeMove(60);    // 120 ms at 2 ms a pixel
        const qint64 longMove = timeMove(460);    // 800 ms
        // The first move covers 60 px (about 120 ms). The second starts at 60 and covers 400 px
        // (about 800 ms). That is a gap of about 680 ms; 400 ms leaves room for timer slack.
        QVERIFY2(longMove > shortMove + 400, qPrintable(QStringLiteral("%1 %2").arg(shortMove).arg(longMove)));
        QVERIFY(longMove < 2000);
    }

    void gestureAtPointsTheWay_data() {
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<QString>("animation");
        // The larger offset chooses the gesture: -300 across against 40 down points left, while 30
        // across against -400 up points up.
        QTest::newRow("left") << -300 << 40 << "GestureLeft";
        QTest::newRow("right") << 250 << -100 << "GestureRight";
        QTest::newRow("up") << 30 << -400 << "GestureUp";
        QTest::newRow("down") << -50 << 200 << "GestureDown";
    }
    void gestureAtPointsTheWay() {
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(QString, animation);
        EngineEnv e;
        CharacterRef c = e.Load();
        c->Show(true);
        c->MoveTo(400, 300, 0);
        // 400 + 32 is the centre of the 64-pixel tester at 400,300, so dx and dy are measured from
        // the character's middle.
        RequestRef g = c->GestureAt(400 + 32 + dx, 300 + 32 + dy);
        QVERIFY(TestEnv::Until([&] { return g->Status() == StatusInProgress; }));
        // The animation running while the request is in progress is the chosen gesture.
        QCOMPARE(EngineEnv::Engine(c)->CurrentAnimation(), animation);
        QVERIFY(WaitFinal(g.shared()));
        QCOMPARE(g->Status(), int(StatusComplete));
    }

    void showAndHideTheWindow() {
        EngineEnv e;
        CharacterRef c = e.Load();
        auto* w = EngineEnv::Engine(c)->Window();
        QVERIFY(!c->Visible());
        RequestRef show = c->Show();
        QVERIFY(WaitFinal(show.shared()));
        QVERIFY(c->Visible());
        QVERIFY(w->isVisible());
        // The window never takes the focus, stays on top, has no frame and is shaped.
        QVERIFY(w->windowFlags() & Qt::WindowDoesNotAcceptFocus);
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!w->Shape().isEmpty());
        // A shape narrower than the window, or made of several rectangles, shows that the window
        // is cut to the picture rather than left as a full rectangle.
        QVERIFY(w->Shape().boundingRect().width() < w->width() || w->Shape().rectCount() > 1);
        RequestRef hide = c->Hide();
        QVERIFY(WaitFinal(hide.shared()));
        QVERIFY(!c->Visible());
        QVERIFY(!w->isVisible());
        // Hiding what is hidden completes at once.
        RequestRef again = c->Hide();
        QVERIFY(WaitFinal(again.shared()));
        QCOMPARE(again->Status(), int(StatusComplete));
    }

    void shapeIsNeverEmpty() {
        bool empty = false;
        QImage clear(40, 30, QImage::Format_ARGB32_Premultiplied);
        clear.fill(Qt::transparent);
        // With threshold 1, any pixel whose alpha is at least 1 counts. A fully clear image sets
        // the empty flag, yet the region returned is not empty.
        const QRegion r = engine::FrameRenderer::ShapeOf(clear, 1, &empty);
        QVERIFY(empty);
        QVERIFY(!r.isEmpty());
        QImage dot = clear;
        dot.setPixel(5, 7, qRgba(255, 0, 0, 255));
        // One opaque pixel gives a region of exactly that pixel, and the flag is cleared.
        QCOMPARE(engine::FrameRenderer::ShapeOf(dot, 1, &empty), QRegion(5, 7, 1, 1));
        QVERIFY(!empty);
    }

    void frameChangeOrder_data() {
        QTest::addColumn<bool>("translucent");
        QTest::addColumn<QRegion>("from");
        QTest::addColumn<QRegion>("to");
        QTest::addColumn<QString>("steps");
        // a and b are 10 x 10 squares that overlap in the 5 x 5 block from 5,5 to 9,9.
        const QRegion a(0, 0, 10, 10), b(5, 5, 10, 10);
        // Blended windows are never cut (a compositor may learn of an outline after the picture):
        // only where the pointer reaches them follows the new outline.
        QTest::newRow("blended, new outline") << true << a << b << "reach b, paint";
        // Shaped windows must never show pixels the picture leaves out (they would be black): the
        // new outline, the picture, then the windows beneath are painted where the old one was.
        QTest::newRow("shaped, new outline") << false << a << b << "outline b, paint, uncover a-b";
        // The new outline contains the old one, so nothing is left to uncover.
        QTest::newRow("shaped, wider outline") << false << a << (a | b) << "outline a|b, paint";
        // With an unchanged outline only the picture is painted.
        QTest::newRow("same outline") << false << a << a << "paint";
        QTest::newRow("blended, same outline") << true << b << b << "paint";
    }

    void frameChangeOrder() {
        QFETCH(bool, translucent);
        QFETCH(QRegion, from);
        QFETCH(QRegion, to);
        QFETCH(QString, steps);
        const QRegion a(0, 0, 10, 10), b(5, 5, 10, 10);
        // Labels the regions a step refers to. Anything unexpected shows as "?" in the failure
        // message.
        auto name = [&](const QRegion& r) {
            if (r == a) return QStringLiteral("a");
            if (r == b) return QStringLiteral("b");
            if (r == (a | b)) return QStringLiteral("a|b");
            if (r == a - b) return QStringLiteral("a-b");
            return QStringLiteral("?");
        };
        QStringList got;
        // ChangeSteps returns the ordered steps for going from one outline to another, for a
        // blended or a shaped window.
        for (const auto& c : engine::PictureWindow::ChangeSteps(from, to, translucent)) {
            switch (c.step) {
            case engine::PictureWindow::Step::Outline: got << QStringLiteral("outline ") + name(c.region); break;
            case engine::PictureWindow::Step::Reach: got << QStringLiteral("reach ") + name(c.region); break;
            case engine::PictureWindow::Step::Paint: got << QStringLiteral("paint"); break;
            case engine::PictureWindow::Step::Uncover: got << QStringLiteral("uncover ") + name(c.region); break;
            }
        }
        QCOMPARE(got.join(QStringLiteral(", ")), steps);
    }

    void wholePixelFramesHaveADarkOutline() {
        // A soft-edged disc: after the treatment every pixel is clear or opaque, the edge of what
        // is left is the outline colour (mostly), and the inside keeps its colour.
        QImage disc(40, 40, QImage::Format_ARGB32_Premultiplied);
        disc.fill(Qt::transparent);
        {
            QPainter p(&disc);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 230, 100));
            p.drawEllipse(QRectF(5.3, 5.3, 29, 29));
        }
        // The outline colour has a gray value of (42·11 + 33·16 + 64·5) / 32 = 40, while the
        // yellow fill's is 218. The threshold of 90 below tells them apart.
        const QRgb outline = qRgb(42, 33, 64);
        QImage out = disc;
        // OutlineEdge changes the image in place.
        engine::FrameRenderer::OutlineEdge(out, outline);
        const QRegion shape = engine::FrameRenderer::ShapeOf(out, 128, nullptr);
        // At threshold 128 the outline treatment keeps the same shape as the soft disc: it
        // recolours pixels rather than growing or shrinking the figure.
        QCOMPARE(shape, engine::FrameRenderer::ShapeOf(disc, 128, nullptr));
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const QRgb c = out.pixel(x, y);
                QVERIFY(qAlpha(c) == 0 || qAlpha(c) == 255);
                if (qAlpha(c) == 0) continue;
                // A pixel is on the edge when any of its four neighbours falls outside the shape.
                const bool edge = !shape.contains(QPoint(x - 1, y)) || !shape.contains(QPoint(x + 1, y)) ||
                                  !shape.contains(QPoint(x, y - 1)) || !shape.contains(QPoint(x, y + 1));
                if (edge) QVERIFY2(qGray(c) < 90, qPrintable(QStringLiteral("edge %1,%2").arg(x).arg(y)));
            }
        // The centre of the disc keeps its original colour.
        QCOMPARE(out.pixel(20, 20), disc.pixel(20, 20));
    }

    void speakingNeverDrawsAFrameTwice() {
        // The cache holds the idle loop and the speaking loop in every mouth shape, blinking or
        // not: a long speech after a while of idling draws each frame once.
        EngineEnv e;
        const engine::CharacterDefPtr def = e.TesterDefinition();
        QVERIFY(def);
        engine::FrameRenderer renderer(def);
        renderer.SetOpaqueOnly(true);
        // The frames are counted by FrameFor keys: animation, frame, mouth level (-1 when not
        // speaking) and blink.
        const int idle = def->FindAnimation(QStringLiteral("Idle"));
        const int speaking = def->FindAnimation(QStringLiteral("Speaking"));
        int distinct = 0;
        for (int round = 0; round < 2; ++round) {
            for (int f = 0; f < def->animations[size_t(idle)].FrameCount(); ++f)
                for (bool blink : {false, true}) {
                    renderer.FrameFor({idle, f, -1, blink});
                    // Only the first round adds to the count, so the second round must draw
                    // nothing new.
                    distinct += round == 0;
                }
            for (int f = 0; f < def->animations[size_t(speaking)].FrameCount(); ++f)
                for (int mouth : def->mouthLevels)
                    for (bool blink : {false, true}) {
                        renderer.FrameFor({speaking, f, mouth, blink});
                        distinct += round == 0;
                    }
        }
        // Equality means each key was drawn exactly once, and the whole repeat was served from the
        // cache.
        QCOMPARE(renderer.FramesDrawn(), distinct);
    }

    void playedAnimationsLeaveTheRestingLoopsCached() {
        // Every other animation played over and over never pushes out a frame of the idle or
        // speaking loop, and the longest of them played twice is drawn once.
        EngineEnv e;
        const engine::CharacterDefPtr def = e.TesterDefinition();
        QVERIFY(def);
        engine::FrameRenderer renderer(def);
        const int idle = def->FindAnimation(QStringLiteral("Idle"));
        const int speaking = def->FindAnimation(QStringLiteral("Speaking"));
        // Requests every frame of the idle and speaking loops, in every mouth level and blink
        // state, which fills the cache with them.
        auto resting = [&] {
            for (int f = 0; f < def->animations[size_t(idle)].FrameCount(); ++f)
                for (bool blink : {false, true}) renderer.FrameFor({idle, f, -1, blink});
            for (int f = 0; f < def->animations[size_t(speaking)].FrameCount(); ++f)
                for (int mouth : def->mouthLevels)
                    for (bool blink : {false, true}) renderer.FrameFor({speaking, f, mouth, blink});
        };
        resting();
        int longest = -1;
        for (int round = 0; round < 2; ++round)
            for (int a = 0; a < int(def->animations.size()); ++a) {
                if (a == idle || a == speaking) continue;
                // Keeps the animation with the most frames; on a tie the first one found is kept.
                if (longest < 0 || def->animations[size_t(a)].FrameCount() > def->animations[size_t(longest)].FrameCount()) longest = a;
                for (int f = 0; f < def->animations[size_t(a)].FrameCount(); ++f) renderer.FrameFor({a, f, -1, false});
            }
        // Everything drawn so far, after all the other animations were played twice.
        const int drawn = renderer.FramesDrawn();
        resting();
        // No new drawing means none of the resting frames was pushed out by the other animations.
        QCOMPARE(renderer.FramesDrawn(), drawn);
        for (int round = 0; round < 2; ++round)
            for (int f = 0; f < def->animations[size_t(longest)].FrameCount(); ++f) renderer.FrameFor({longest, f, -1, false});
        // Playing the longest animation twice adds exactly its frame count: the second pass comes
        // from the cache.
        QCOMPARE(renderer.FramesDrawn(), drawn + def->animations[size_t(longest)].FrameCount());
        QVERIFY(renderer.CachedFrames() <= renderer.CacheLimit());
    }

    void changedAreaOfTwoPictures_data() {
        QTest::addColumn<QPoint>("atB");
        QTest::addColumn<QPoint>("dot");  // a pixel of b that differs from a, in b's coordinates (-1: none)
        QTest::addColumn<QRect>("changed");
        // a and b are the same 8 x 6 yellow block, b placed at atB and perhaps with one pixel changed.
        QTest::newRow("same picture, same place") << QPoint(2, 3) << QPoint(-1, -1) << QRect();
        // b sits at 2,3, so its pixel 4,1 lies at 6,4 on screen.
        QTest::newRow("one pixel differs") << QPoint(2, 3) << QPoint(4, 1) << QRect(6, 4, 1, 1);
        // Moving right by one exposes column 2 and covers the new column 10 (3 + 8 − 1). Each
        // column is 6 rows tall, starting at row 3.
        QTest::newRow("moved one pixel right") << QPoint(3, 3) << QPoint(-1, -1) << QRect(2, 3, 1, 6).united(QRect(10, 3, 1, 6));
        // a covers rows 3 to 8 and b rows 10 to 15. The result is one rectangle from row 3
        // spanning 13 rows, which includes the unused row 9 between them.
        QTest::newRow("moved down") << QPoint(2, 10) << QPoint(-1, -1) << QRect(2, 3, 8, 13);
    }

    void changedAreaOfTwoPictures() {
        QFETCH(QPoint, atB);
        QFETCH(QPoint, dot);
        QFETCH(QRect, changed);
        QImage a(8, 6, QImage::Format_ARGB32_Premultiplied);
        a.fill(qRgb(250, 220, 60));
        QImage b = a.copy();
        if (dot.x() >= 0) b.setPixel(dot, qRgb(20, 20, 20));
        // Compares a placed at 2,3 with b placed at atB, and returns the area that differs in
        // shared coordinates; it is empty when nothing changed.
        QCOMPARE(engine::PictureWindow::ChangedArea(a, QPoint(2, 3), b, atB), changed);
    }

    void aFrameThatLooksTheSameIsNotPaintedAgain() {
        // Frames of different animations often look the same: the window counts each frame it is
        // given, and paints only when the picture changes, and only the part that changed.
        TestEnv env;
        engine::CharacterWindow w(QStringLiteral("Tester"));
        engine::FrameRenderer::Frame f;
        f.image = QImage(20, 30, QImage::Format_ARGB32_Premultiplied);
        f.image.fill(qRgb(77, 171, 247));
        f.offset = QPoint(4, 2);
        f.shape = QRegion(QRect(f.offset, f.image.size()));
        // The picture value is carried with the frame. The third frame below changes it as well as
        // a pixel.
        f.picture = 1;
        w.ShowFrame(10, f, QSize(64, 64));
        w.show();
        // Showing the window paints the first frame once.
        QCOMPARE(w.Repaints(), 1);
        engine::FrameRenderer::Frame same = f;
        // A separate image with equal pixels and the same picture value.
        same.image = f.image.copy();
        w.ShowFrame(11, same, QSize(64, 64));
        // The frame is counted as shown, but nothing is repainted.
        QCOMPARE(w.FramesShown(), 2);
        QCOMPARE(w.Repaints(), 1);
        engine::FrameRenderer::Frame blink = same;
        blink.image = f.image.copy();
        blink.image.setPixel(5, 5, qRgb(0, 0, 0));
        // One pixel differs and the picture value changes, so exactly one more repaint follows.
        blink.picture = 2;
        w.ShowFrame(12, blink, QSize(64, 64));
        QCOMPARE(w.Repaints(), 2);
        // The window's image holds the changed pixel afterwards.
        QCOMPARE(w.Image().pixel(5, 5), qRgb(0, 0, 0));
    }

    void dragPausesTheQueue() {
        EngineEnv e;
        CharacterRef c = e.Load();
        c->Show(true);
        auto* w = EngineEnv::Engine(c)->Window();
        QVERIFY(TestEnv::Until([&] { return w->isVisible(); }));
        // The centre of the shape's bounding box puts the press on the window itself.
        const QPoint inside = w->Shape().boundingRect().center();
        QTest::mousePress(w, Qt::LeftButton, {}, inside);
        RequestRef r = c->Play(QStringLiteral("Wave"));
        // A request made during the press is still pending 300 ms later, because the drag holds
        // the queue.
        QTest::qWait(300);
        QCOMPARE(r->Status(), int(StatusPending));
        // Releasing the button lets the queue go on, and the request completes.
        QTest::mouseRelease(w, Qt::LeftButton, {}, inside);
        QVERIFY(WaitFinal(r.shared()));
        QCOMPARE(r->Status(), int(StatusComplete));
    }

    void napRestsAsleepUntilTheNextAction() {
        EngineEnv e([] { return engine::CreateNullAudioOutput(8.0); }, 8.0);
        CharacterRef genie = e.Load(QStringLiteral("Genie"), QStringLiteral("Genie.acs"));
        auto* engine = EngineEnv::Engine(genie);
        genie->Show(true);
        // After showing, the character rests in the Idle loop.
        QCOMPARE(engine->CurrentAnimation(), QStringLiteral("Idle"));
        RequestRef nap = genie->Play(QStringLiteral("idle3_2"));
        QVERIFY(WaitFinal(nap.shared()));
        // The nap's request ends, and the character sleeps on until something wakes it.
        QCOMPARE(nap->Status(), int(StatusComplete));
        // Genie's idle3_2 leaves the character in the Sleep loop once its request is complete.
        QCOMPARE(engine->CurrentAnimation(), QStringLiteral("Sleep"));
        QTest::qWait(200);
        // 200 ms later it is still asleep; nothing wakes it by itself.
        QCOMPARE(engine->CurrentAnimation(), QStringLiteral("Sleep"));
        RequestRef wake = genie->Play(QStringLiteral("Surprised"));
        QVERIFY(WaitFinal(wake.shared()));
        // The next action wakes it, and it returns to Idle.
        QCOMPARE(engine->CurrentAnimation(), QStringLiteral("Idle"));
    }

    void hiddenCharacterSpeaksWithoutBalloon() {
        EngineEnv e([] { return engine::CreateNullAudioOutput(8.0); });
        CharacterRef c = e.Load();
        RequestRef s = c->Speak(QStringLiteral("Nobody sees me"));
        // A hidden character still speaks, but shows no balloon while it does.
        QVERIFY(TestEnv::Until([&] { return s->Status() == StatusInProgress; }));
        QVERIFY(!c->Balloon().Visible());
        QVERIFY(WaitFinal(s.shared()));
        QCOMPARE(s->Status(), int(StatusComplete));
        // Speaking does not show the window.
        QVERIFY(!EngineEnv::Engine(c)->Window()->isVisible());
    }

    void errorsTheScreensRelyOn() {
        EngineEnv e;
        CharacterRef c = e.Load();
        // ErrorOf runs the call and returns the error code it raised.
        QCOMPARE(ErrorOf([&] { e.control->Characters().Item(QStringLiteral("Nobody")); }), int(rt::errAgentNotLoaded));
        // Ids clash without regard to case: "tester" is the same as the loaded "Tester".
        QCOMPARE(ErrorOf([&] { e.control->Characters().Load(QStringLiteral("tester"), QStringLiteral("Tester.acs")); }),
                 int(errAgentAlreadyLoaded));
        // A missing file fails with errAgentLoadFailed.
        QCOMPARE(ErrorOf([&] { e.control->Characters().Load(QStringLiteral("Ghost"), QStringLiteral("Ghost.acs")); }), int(errAgentLoadFailed));
        // An unparsable file fails with the same code.
        e.env.WriteFile(QStringLiteral("Broken.acs"), "{ not json");
        QCOMPARE(ErrorOf([&] { e.control->Characters().Load(QStringLiteral("Broken"), QStringLiteral("Broken.acs")); }), int(errAgentLoadFailed));
        e.control->Characters().Unload(QStringLiteral("Tester"));
        // A handle kept after Unload raises errAgentObjectGone when used.
        QCOMPARE(ErrorOf([&] { c->Play(QStringLiteral("Wave")); }), int(rt::errAgentObjectGone));
        QCOMPARE(ErrorOf([&] { e.control->Characters().Item(QStringLiteral("Tester")); }), int(rt::errAgentNotLoaded));
    }

    void handleKeepsTheCharacterAfterItsControlIsGone() {
        EngineEnv e;
        CharacterRef c = e.Load();
        c->Show(true);
        // After Dispose the control reports itself disconnected.
        e.control->Dispose();
        QVERIFY(!e.control->Connected());
        // Drops the test's reference to the control; Settle then lets any deferred clean-up run
        // before the handle is used.
        e.control.SetNothing();
        TestEnv::Settle();
        RequestRef r = c->Play(QStringLiteral("Wave"));
        QVERIFY(WaitFinal(r.shared()));
        QCOMPARE(r->Status(), int(StatusComplete));
        // The character stays on screen and keeps working through the handle alone.
        QVERIFY(EngineEnv::Engine(c)->Window()->isVisible());
        // Another control loading the same id shares the one on screen.
        AgentControl other;
        other.Characters().Load(QStringLiteral("Tester"), QStringLiteral("Tester.acs"));
        // Loading the same id from a second control gives the same instance, not a second copy.
        QCOMPARE(other.Characters().Item(QStringLiteral("Tester"))->Instance().get(), c->Instance().get());
    }

    void doublingPast32767Overflows() {
        EngineEnv e;
        CharacterRef c = e.Load();
        QCOMPARE(int(c->Height()), 64);
        // Both values are cast to int16_t, matching the 16-bit size properties.
        c->SetHeight(int16_t(2 * c->Height()));
        c->SetWidth(int16_t(2 * c->Width()));
        // The window keeps 64 px until the next frame is drawn, which happens only once the
        // character is shown.
        QCOMPARE(EngineEnv::Engine(c)->Window()->width(), 64);  // drawn on the next frame
        c->Show(true);
        QVERIFY(TestEnv::Until([&] { return EngineEnv::Engine(c)->Window()->width() == 128; }));
        c->SetHeight(20000);
        // 2 × 20000 = 40000 is above 32767, so CheckedInt16 raises errOverflow before SetHeight is
        // called.
        QCOMPARE(ErrorOf([&] { c->SetHeight(rt::CheckedInt16(2LL * c->Height())); }), int(rt::errOverflow));
        // The failed doubling leaves the height at 20000.
        QCOMPARE(int(c->Height()), 20000);
    }

    void loadCharactersLoadsAndDoublesTheThree() {
        EngineEnv e;
        // Points the shared Common state at the test's control before loading.
        Common::AgentCtl = e.control;
        Common::LoadCharacters();
        for (const auto& ch : Common::Chars) {
            // The shipped characters are 128 px square (checked in
            // shippedCharactersHaveEveryAnimation), so 256 means each one was doubled.
            QCOMPARE(int(ch->Height()), 256);
            QCOMPARE(int(ch->Width()), 256);
        }
        // Clears the shared Common state so it does not reach the tests that follow.
        Common::ResetState();
    }

    void propertySheetAppliesAndSaves() {
        EngineEnv e;
        QVERIFY(!e.control->PropertySheet().Visible());
        e.control->PropertySheet().SetVisible(true);
        QVERIFY(e.control->PropertySheet().Visible());
        auto* sheet = e.server->Sheet();
        QVERIFY(sheet);
        // QSignalSpy counts the store's changed signal.
        QSignalSpy changed(&e.server->Settings(), &engine::SettingsStore::changed);
        sheet->findChild<QCheckBox*>(QStringLiteral("chkSpoken"))->setChecked(false);
        // Unticking one box emits exactly one change.
        QCOMPARE(changed.count(), 1);
        QVERIFY(!e.server->Settings().Get().spokenOutput);
        // The setting is written at once to the store's INI file, under Characters/SpokenOutput.
        QSettings saved(e.server->Settings().File(), QSettings::IniFormat);
        QCOMPARE(saved.value(QStringLiteral("Characters/SpokenOutput")).toBool(), false);
        // A new store reads what was saved.
        engine::SettingsStore again(e.server->Settings().File());
        QVERIFY(!again.Get().spokenOutput);
        // Balloon off applies at once.
        CharacterRef c = e.Load();
        c->Show(true);
        // Turning the balloon off on the sheet applies to the next speech with no restart.
        sheet->findChild<QCheckBox*>(QStringLiteral("chkBalloon"))->setChecked(false);
        RequestRef s = c->Speak(QStringLiteral("No balloon for this"));
        QVERIFY(WaitFinal(s.shared()));
        QCOMPARE(s->Status(), int(StatusComplete));
        QVERIFY(!c->Balloon().Visible());
        e.control->PropertySheet().SetVisible(false);
        QVERIFY(!e.control->PropertySheet().Visible());
    }

    void synthesisGivesWordsAndDistinctVoices() {
        EngineEnv e;
        QString why;
        auto merlin = engine::LoadCharacterFile(e.env.Path(QStringLiteral("Merlin.acs")), &why);
        auto peedy = engine::LoadCharacterFile(e.env.Path(QStringLiteral("Peedy.acs")), &why);
        QVERIFY2(merlin && peedy, qPrintable(why));
        // The accented é makes the test check that word positions count characters, not bytes.
        const QString text = QStringLiteral("Héllo, clever friends!");
        const auto a = engine::SpeechSynth::SynthesizeNow(text, merlin->voice);
        const auto b = engine::SpeechSynth::SynthesizeNow(text, peedy->voice);
        QVERIFY(a->ok && b->ok);
        // Three words: Héllo, clever and friends; the punctuation adds none.
        QCOMPARE(int(a->words.size()), 3);
        // Positions count characters of the text, so the accented word still lines up.
        QCOMPARE(text.mid(a->words[1].pos, a->words[1].length), QStringLiteral("clever"));
        QVERIFY(a->words[1].ms > 0);
        // Two characters' voices give different sound for the same text.
        QVERIFY(a->samples != b->samples);
        // Peedy speaks quicker than Merlin.
        QVERIFY(b->DurationUSecs() < a->DurationUSecs());
    }

    void everyCharacterSpeaksWithItsOwnVoice() {
        EngineEnv e;
        const QString text = QStringLiteral("Welcome to the land of magic spelling games, my clever friend");
        QStringList figures;
        double lastPitch = 0;
        // Lowest to highest: Merlin's old voice, Genie's middle one, Peedy's quick high one.
        for (const QString who : {"Merlin", "Genie", "Peedy"}) {
            QString why;
            auto def = engine::LoadCharacterFile(e.env.Path(who + QStringLiteral(".acs")), &why);
            QVERIFY2(def, qPrintable(why));
            const auto s = engine::SpeechSynth::SynthesizeNow(text, def->voice);
            QVERIFY(s->ok);
            // ownVoice must be true, i.e. the character's named voice is installed.
            QVERIFY2(s->ownVoice, qPrintable(who + QStringLiteral(": espeak-ng has no voice ") + def->voice.name));
            const double pitch = MedianPitch(*s);
            figures << QStringLiteral("%1 %2 Hz").arg(who).arg(pitch, 0, 'f', 0);
            // Each median pitch must be at least 12% above the previous one. The first voice only
            // has to be above 0, so a voice with no voiced frames fails.
            QVERIFY2(pitch > lastPitch * 1.12, qPrintable(figures.join(QStringLiteral(", "))));
            lastPitch = pitch;
        }
        // Prints the measured pitches even when every check passes.
        qInfo("%s", qPrintable(figures.join(QStringLiteral(", "))));
        // A voice that is not installed still speaks, in plain English, and says so.
        engine::VoiceSpec missing;
        missing.name = QStringLiteral("en-gb+m1");
        // The expected warning must be registered before it is emitted, and QTest fails the test
        // if it never appears.
        QTest::ignoreMessage(QtWarningMsg, "The voice en-gb+m1 is not installed; a plain English voice speaks instead");
        const auto fallback = engine::SpeechSynth::SynthesizeNow(text, missing);
        // The fallback still synthesises, but reports that the character's own voice was not used.
        QVERIFY(fallback->ok && !fallback->ownVoice);
    }

    void parseSpeech_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Hello there" << "Hello there" << "Hello there";
        // The tag has the form \map="spoken"="shown"\; the tag name matches in any case.
        QTest::newRow("upper case tag") << "\\Map=\"kat\"=\"cat\"\\" << "kat" << "cat";
        QTest::newRow("lower case tag") << "\\map=\"kat\"=\"cat\"\\" << "kat" << "cat";
        QTest::newRow("text before and after") << "Say \\MAP=\"see\"=\"C\"\\ now." << "Say see now." << "Say C now.";
        QTest::newRow("the game's question") << "Anna, how do you spell: \\map=\"nite\"=\"*****\"\\?"
                                             << "Anna, how do you spell: nite?" << "Anna, how do you spell: *****?";
        // A trailing space inside the spoken part is kept.
        QTest::newRow("spelling out") << "\\map=\"C. A. T. \"=\"cat\"\\" << "C. A. T. " << "cat";
        // Quotes inside either part survive into the result.
        QTest::newRow("quote inside") << "\\map=\"the \"big\" one\"=\"it's \"big\"\"\\" << "the \"big\" one" << "it's \"big\"";
        // A tag missing its closing backslash is still read.
        QTest::newRow("missing closing backslash") << "Spell \\map=\"dog\"=\"*****\"" << "Spell dog" << "Spell *****";
        QTest::newRow("other tags dropped") << "\\Pau=200\\Well \\Emp\\done" << "Well done" << "Well done";
        // With only one part, it is used both spoken and shown.
        QTest::newRow("one part only") << "\\map=\"both\"\\!" << "both!" << "both!";
    }
    void parseSpeech() {
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        QFETCH(QString, shown);
        const SpeechParts p = ParseSpeech(text);
        QCOMPARE(p.spoken, spoken);
        QCOMPARE(p.shown, shown);
    }

    void shippedCharactersHaveEveryAnimation() {
        EngineEnv e;
        const QStringList names{
            "Acknowledge", "Alert", "Announce", "Confused", "Congratulate", "Congratulate_2", "Decline", "DoMagic1",
            "DoMagic2", "Explain", "GestureDown", "GestureLeft", "GestureRight", "GestureUp", "GetAttention", "Greet",
            "Idle2_1", "Idle3_2", "LookDown", "LookLeft", "LookRight", "LookUp", "Pleased", "Process", "Read", "Sad",
            "Search", "Suggest", "Surprised", "Think", "Uncertain", "Wave", "Show", "Hide", "Speaking", "Moving", "Idle"};
        for (const QString who : {"Merlin", "Genie", "Peedy"}) {
            QString why;
            auto def = engine::LoadCharacterFile(e.env.Path(who + QStringLiteral(".acs")), &why);
            QVERIFY2(def, qPrintable(who + QStringLiteral(": ") + why));
            // Every shipped character is 128 by 128.
            QCOMPARE(def->size, QSize(128, 128));
            // The mouth and blink parts are above index 0 in the part list.
            QVERIFY(def->mouthPart > 0 && def->blink.part > 0);
            engine::FrameRenderer renderer(def);
            QList<QImage> middles;
            for (const QString& n : names) {
                // Looks the name up in lower case, so the lookup must ignore case.
                const int a = def->FindAnimation(n.toLower());
                QVERIFY2(a >= 0, qPrintable(who + QStringLiteral(" lacks ") + n));
                // Each one moves: its middle differs from the rest pose, and from every other's.
                const auto& anim = def->animations[size_t(a)];
                engine::Pose pose = engine::RestPose(*def);
                // Takes the pose halfway through the animation.
                engine::ApplyAnimation(*def, anim, anim.duration / 2, pose);
                const QImage mid = renderer.Render(pose, QSize(64, 64));
                // Idle and Speaking are exempt, since their middle may match the rest pose.
                if (n != QLatin1String("Idle") && n != QLatin1String("Speaking"))
                    QVERIFY2(mid != renderer.Render(engine::RestPose(*def), QSize(64, 64)), qPrintable(who + QStringLiteral(" ") + n));
                // Gestures, looks and the wave must differ from the middle of every animation
                // before them in the list, not only those of their own kind.
                if (n.startsWith(QLatin1String("Gesture")) || n.startsWith(QLatin1String("Look")) || n == QLatin1String("Wave"))
                    for (const QImage& other : middles) QVERIFY2(mid != other, qPrintable(who + QStringLiteral(" ") + n));
                middles << mid;
            }
        }
    }
};

// QTEST_MAIN creates the application object and runs the slots in the order they are declared.
QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
