// The film player: its fixed settings, a short film played once in a player process of its own
// at the control's place, seen and heard from its start to its end, nothing of the player left
// when the film is over, stopped or cannot be played, and no decoder ever loaded into the
// program itself.
#include "AudioServer.h"
#include "TestFilm.h"
#include "TestEnv.h"
#include "platform/MediaPlayer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <unistd.h>

using platform::MediaPlayer;
using State = MediaPlayer::PlayState;

namespace {

// Gone altogether: ended and collected.
bool Gone(qint64 pid) { return !QFile::exists(QStringLiteral("/proc/%1").arg(pid)); }

// A form-like window with the player at a place of its own.
struct Stage {
    Stage() : window(new QWidget), player(new MediaPlayer(window.get())) {
        window->setGeometry(40, 30, 400, 300);
        player->setGeometry(20, 10, 160, 120);
        player->hide();
        window->show();
        QObject::connect(player, &MediaPlayer::stateChanged, player, [this](State s) {
            states << s;
            if (s == State::Opening) pid = player->PlayerProcessId();
            if (s == State::Stopped) shownMs = clock.elapsed() - shownMs;
            if (s == State::Playing) shownMs = clock.elapsed();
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
    bool Ended(int states_) { return TestEnv::Until([&] { return states.size() >= states_; }, 20000); }

    std::unique_ptr<QWidget> window;
    MediaPlayer* player;
    QList<State> states;
    QElapsedTimer clock;
    qint64 shownMs = 0;  // from the picture's start to the film's end, once it has ended
    qint64 pid = 0;      // the player process of the last show
};

const QList<State> kOneShow{State::Opening, State::Playing, State::Stopped};

// Started as "--play-then-vanish FILM": plays the film and, once it shows, writes the player's
// process id and ends at once the hardest way, as a crash would.
int PlayThenVanish(int argc, char** argv) {
    const QString film = QFile::decodeName(argv[2]);
    QApplication app(argc, argv);
    TestEnv env;
    Stage stage;
    stage.player->SetFileName(film);
    QObject::connect(stage.player, &MediaPlayer::stateChanged, [&](State s) {
        if (s != State::Playing) return;
        std::printf("%lld\n", stage.player->PlayerProcessId());
        std::fflush(stdout);
        kill(getpid(), SIGKILL);
    });
    stage.Play();
    TestEnv::Until([] { return false; }, 20000);
    return 1;
}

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
        clip_ = MakeTestFilm(clipDir_.path());
        QVERIFY2(!clip_.isEmpty(), "ffmpeg (installed by scripts/setup) makes the test film");
    }

    // The first film of a run, like every later one, is seen from its first picture to its last
    // and heard to its end: the one-second clip is 25 pictures and a second of tone, and the
    // window stays for the whole second.
    void filmIsSeenAndHeardToItsEnd() {
        TestEnv env;
        Stage stage;
        stage.player->SetFileName(clip_);
        const bool hearing = audio_->Running() && audio_->StartRecording();
        stage.Play();
        QVERIFY(stage.Ended(3));
        QCOMPARE(stage.states, kOneShow);
        const MediaPlayer::Report& seen = stage.player->LastReport();
        QCOMPARE(seen.pictures, 25);
        QCOMPARE(seen.lastPictureUs - seen.firstPictureUs, qint64(960000));
        QVERIFY2(stage.shownMs >= 1000, qPrintable(QStringLiteral("the picture showed for %1 ms").arg(stage.shownMs)));
        if (!hearing) QSKIP(qPrintable(QStringLiteral("no audio server: ") + audio_->Problem()));
        const Recording heard = audio_->StopRecording();
        QVERIFY2(heard.SoundMs() >= 900, qPrintable(QStringLiteral("the tone sounded for %1 ms").arg(heard.SoundMs())));
    }

    void playsTheFilmOnceInAPlayerOfItsOwn() {
        TestEnv env;
        Stage stage;
        QCOMPARE(stage.player->Volume(), -340);
        QVERIFY(qAbs(MediaPlayer::Gain(-340) - 0.6761) < 0.0001);
        QCOMPARE(MediaPlayer::Gain(0), 1.0);

        // Setting the file starts nothing.
        stage.player->SetFileName(clip_);
        TestEnv::Settle();
        QCOMPARE(stage.player->State(), State::Stopped);
        QCOMPARE(stage.player->PlayerProcessId(), 0);

        stage.Play();
        QVERIFY(stage.player->isHidden());
        QVERIFY(stage.pid > 0 && TestEnv::ProcessAlive(stage.pid));
        QVERIFY(stage.Ended(3));
        QCOMPARE(stage.states, kOneShow);
        // The picture showed on the control's place on the screen.
        QCOMPARE(stage.player->LastReport().place, QRect(stage.window->mapToGlobal(QPoint(20, 10)), QSize(160, 120)));
        // At the end the player has gone, and nothing that decodes a film was ever loaded here.
        QVERIFY(Gone(stage.pid));
        QCOMPARE(stage.player->PlayerProcessId(), 0);
        QCOMPARE(DecoderLibraries(), QStringList());

        // The film can be played again from its start, in a new player; Play while it plays
        // changes nothing.
        const qint64 first = stage.pid;
        stage.Play();
        QCOMPARE(stage.player->State(), State::Opening);
        stage.player->Play();
        QCOMPARE(stage.player->PlayerProcessId(), stage.pid);
        QVERIFY(stage.pid != first);
        QVERIFY(stage.Ended(6));
        QCOMPARE(stage.states.mid(3), kOneShow);
        QVERIFY(Gone(stage.pid));

        // A film stopped by its form going away takes its player with it.
        stage.Play();
        QVERIFY(TestEnv::Until([&] { return stage.player->State() == State::Playing; }, 20000));
        const qint64 stopped = stage.pid;
        stage.window.reset();
        QVERIFY(Gone(stopped));
    }

    void aMissingOrUnplayableFilmShowsNothing_data() {
        QTest::addColumn<QString>("file");      // inside the program folder; "" for no file name
        QTest::addColumn<QByteArray>("bytes");  // written there first, unless empty
        QTest::addColumn<QByteArray>("player"); // a player program of these bytes in place of ours, unless empty
        const QByteArray clip = "clip";         // the test film
        QTest::newRow("missing") << "gone.mpg" << QByteArray() << QByteArray();
        QTest::newRow("no file name") << "" << QByteArray() << QByteArray();
        QTest::newRow("not a film") << "fireworks.mpg" << QByteArray("This is not a film.\r\n") << QByteArray();
        QTest::newRow("no player") << "clip" << QByteArray() << QByteArray("-");
        QTest::newRow("player cannot start") << "clip" << QByteArray() << QByteArray("not a program\n");
        QTest::newRow("player crashes") << "clip" << QByteArray() << QByteArray("#!/bin/sh\nkill -SEGV $$\n");
    }
    void aMissingOrUnplayableFilmShowsNothing() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, player);
        TestEnv env;
        if (!bytes.isEmpty()) env.WriteFile(file, bytes);
        if (!player.isEmpty()) {
            const QString program = env.Path(QStringLiteral("player"));
            if (player != "-") {
                env.WriteFile(QStringLiteral("player"), player);
                QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
            }
            MediaPlayer::SetPlayerProgram(program);
        }
        Stage stage;
        stage.player->SetFileName(file == QLatin1String("clip") ? clip_ : file.isEmpty() ? QString() : env.Path(file));
        stage.Play();
        // Whatever the player tried has ended, no picture was ever shown, and no player is left.
        QVERIFY(TestEnv::Until([&] { return stage.player->State() == State::Stopped; }, 20000));
        TestEnv::Settle();
        QVERIFY(!stage.states.contains(State::Playing));
        QCOMPARE(stage.player->PlayerProcessId(), 0);
        if (stage.pid > 0) QVERIFY(Gone(stage.pid));
        QCOMPARE(env.dialogs().Count(), 0);
    }

    // However the program ends, a crash included, its film player ends with it.
    void playerEndsWithTheProgram() {
        QProcess host;
        host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        host.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--play-then-vanish"), clip_});
        QVERIFY(host.waitForFinished(30000));
        QCOMPARE(host.exitStatus(), QProcess::CrashExit);
        const qint64 pid = host.readAllStandardOutput().trimmed().toLongLong();
        QVERIFY(pid > 0);
        QVERIFY2(TestEnv::Until([&] { return !TestEnv::ProcessAlive(pid); }, 5000), "the film player outlived its program");
    }
};

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--play-then-vanish") == 0) return PlayThenVanish(argc, argv);
    QApplication app(argc, argv);
    TestMediaPlayer test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mediaplayer.moc"
