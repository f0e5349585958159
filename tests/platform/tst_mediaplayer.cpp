// The film player: its fixed settings, a short film played once in a window of its own at the
// control's place, seen and heard from its start to its end, everything it built let go when it
// is over, and nothing at all for a film that is missing or cannot be played.
#include "AudioServer.h"
#include "TestEnv.h"
#include "platform/MediaPlayer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>

using platform::MediaPlayer;
using State = MediaPlayer::PlayState;

namespace {

// A one-second MPEG-1 film with MPEG audio, made the way the fireworks film is encoded.
QString MakeClip(const QString& folder) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return QString();
    const QString clip = folder + QStringLiteral("/clip.mpg");
    QProcess p;
    p.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                     "testsrc=size=160x120:rate=25:duration=1", "-f", "lavfi", "-i", "sine=frequency=660:duration=1",
                     "-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg", clip});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return clip;
}

// A form-like window with the player at a place of its own.
struct Stage {
    Stage() : window(new QWidget), player(new MediaPlayer(window.get())) {
        window->setGeometry(40, 30, 400, 300);
        player->setGeometry(20, 10, 160, 120);
        player->hide();
        window->show();
        QObject::connect(player, &MediaPlayer::stateChanged, player, [this](State s) {
            states << s;
            if (s == State::Stopped) shownMs = clock.elapsed() - shownMs;
            if (s == State::Playing) {
                shownMs = clock.elapsed();
                QWidget* film = player->FilmWindow();
                filmShown = film && film->isVisible();
                filmPlace = film ? film->geometry() : QRect();
            }
        });
    }
    // Starts the film the way a form does: to the front, visible, Play, invisible again.
    void Play() {
        clock.start();
        player->BringToFront();
        player->show();
        player->Play();
        player->hide();
    }
    std::unique_ptr<QWidget> window;
    MediaPlayer* player;
    QList<State> states;
    QElapsedTimer clock;
    qint64 shownMs = 0;  // from the picture's start to the film's end, once it has ended
    bool filmShown = false;
    QRect filmPlace;
};

}  // namespace

class TestMediaPlayer : public QObject {
    Q_OBJECT
    std::unique_ptr<AudioServer> audio_;
    QString clip_;
    QTemporaryDir clipDir_;

private slots:
    void initTestCase() {
        // Before anything opens an audio device: the film's sound goes to a private server.
        audio_ = std::make_unique<AudioServer>();
        clip_ = MakeClip(clipDir_.path());
        QVERIFY2(!clip_.isEmpty(), "ffmpeg (installed by scripts/setup) makes the test film");
    }

    // The first film of a run, like every later one, is seen from its first picture to its last
    // and heard to its end: the one-second clip is 25 pictures and a second of tone, and the
    // window stays for the whole second.
    void filmIsSeenAndHeardToItsEnd() {
        TestEnv env;
        Stage stage;
        stage.player->SetFileName(clip_);
        QList<qint64> seen;  // the pictures that reached the film's window, by their time in the film
        QObject::connect(stage.player, &MediaPlayer::stateChanged, stage.player, [&](State s) {
            auto* sink = s == State::Opening ? stage.player->findChild<QVideoSink*>() : nullptr;
            if (sink)
                QObject::connect(sink, &QVideoSink::videoFrameChanged, sink, [&](const QVideoFrame& f) {
                    if (f.isValid() && (seen.isEmpty() || seen.last() != f.startTime())) seen << f.startTime();
                });
        });
        const bool hearing = audio_->Running() && audio_->StartRecording();
        stage.Play();
        QVERIFY(TestEnv::Until([&] { return stage.states.size() >= 3; }, 20000));
        QCOMPARE(stage.states, (QList<State>{State::Opening, State::Playing, State::Stopped}));
        QCOMPARE(seen.size(), 25);
        QCOMPARE(seen.last() - seen.first(), qint64(960000));
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QVERIFY2(stage.shownMs >= 1000, qPrintable(QStringLiteral("the picture showed for %1 ms").arg(stage.shownMs)));
        if (!hearing) QSKIP(qPrintable(QStringLiteral("no audio server: ") + audio_->Problem()));
        const Recording heard = audio_->StopRecording();
        QVERIFY2(heard.SoundMs() >= 900, qPrintable(QStringLiteral("the tone sounded for %1 ms").arg(heard.SoundMs())));
    }

    void playsTheFilmOnceInItsOwnWindow() {
        TestEnv env;
        const QString& clip = clip_;
        Stage stage;
        QCOMPARE(stage.player->Volume(), -340);
        QVERIFY(qAbs(MediaPlayer::Gain(-340) - 0.6761) < 0.0001);
        QCOMPARE(MediaPlayer::Gain(0), 1.0);

        // Setting the file starts nothing.
        stage.player->SetFileName(clip);
        TestEnv::Settle();
        QCOMPARE(stage.player->State(), State::Stopped);
        QVERIFY(!stage.player->FilmWindow());

        stage.Play();
        QVERIFY(stage.player->isHidden());
        QVERIFY(TestEnv::Until([&] { return stage.states.size() >= 3; }, 20000));
        QCOMPARE(stage.states, (QList<State>{State::Opening, State::Playing, State::Stopped}));
        // The picture showed on the control's place on the screen, in a frameless window.
        QVERIFY(stage.filmShown);
        QCOMPARE(stage.filmPlace, QRect(stage.window->mapToGlobal(QPoint(20, 10)), QSize(160, 120)));
        // At the end the window has gone, and so has the pipeline that played the film; the film
        // can be played again from its start, with everything built anew.
        TestEnv::Settle();
        QVERIFY(!stage.player->FilmWindow());
        QVERIFY(stage.window->findChildren<QWidget*>(QStringLiteral("FilmWindow")).isEmpty());
        QVERIFY(!stage.player->findChild<QMediaPlayer*>());
        stage.Play();
        QCOMPARE(stage.player->State(), State::Opening);
        // Play while it plays changes nothing.
        stage.player->Play();
        QVERIFY(TestEnv::Until([&] { return stage.states.size() >= 6; }, 20000));
        QCOMPARE(stage.states.mid(3), (QList<State>{State::Opening, State::Playing, State::Stopped}));
        QVERIFY(!stage.player->findChild<QMediaPlayer*>());
        // A film stopped by its form going away takes its pipeline and window with it.
        stage.Play();
        QVERIFY(TestEnv::Until([&] { return stage.player->State() == State::Playing; }, 20000));
        stage.window.reset();
        TestEnv::Settle();
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(w->objectName() != QLatin1String("FilmWindow"));
    }

    void aMissingOrUnplayableFilmShowsNothing_data() {
        QTest::addColumn<QString>("file");      // inside the program folder; "" for no file name
        QTest::addColumn<QByteArray>("bytes");  // written there first, unless empty
        QTest::newRow("missing") << "gone.mpg" << QByteArray();
        QTest::newRow("no file name") << "" << QByteArray();
        QTest::newRow("not a film") << "fireworks.mpg" << QByteArray("This is not a film.\r\n");
    }
    void aMissingOrUnplayableFilmShowsNothing() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        TestEnv env;
        if (!bytes.isEmpty()) env.WriteFile(file, bytes);
        Stage stage;
        stage.player->SetFileName(file.isEmpty() ? QString() : env.Path(file));
        stage.Play();
        // Whatever the player tried has ended, and no picture was ever shown.
        QVERIFY(TestEnv::Until([&] { return stage.player->State() == State::Stopped; }, 20000));
        TestEnv::Settle();
        QVERIFY(!stage.states.contains(State::Playing));
        QVERIFY(!stage.player->FilmWindow());
        QVERIFY(!stage.player->findChild<QMediaPlayer*>());
        QCOMPARE(env.dialogs().Count(), 0);
    }
};

QTEST_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
