// The film player: its fixed settings, a short film played once in a window of its own at the
// control's place, and nothing at all for a film that is missing or cannot be played.
#include "TestEnv.h"
#include "platform/MediaPlayer.h"
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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
            if (s == State::Playing) {
                QWidget* film = player->FilmWindow();
                filmShown = film && film->isVisible();
                filmPlace = film ? film->geometry() : QRect();
            }
        });
    }
    // Starts the film the way a form does: to the front, visible, Play, invisible again.
    void Play() {
        player->BringToFront();
        player->show();
        player->Play();
        player->hide();
    }
    std::unique_ptr<QWidget> window;
    MediaPlayer* player;
    QList<State> states;
    bool filmShown = false;
    QRect filmPlace;
};

}  // namespace

class TestMediaPlayer : public QObject {
    Q_OBJECT
private slots:
    void playsTheFilmOnceInItsOwnWindow() {
        TestEnv env;
        QTemporaryDir dir;
        const QString clip = MakeClip(dir.path());
        QVERIFY2(!clip.isEmpty(), "ffmpeg (installed by scripts/setup) makes the test film");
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
        // At the end the window has gone; the film can be played again from its start.
        TestEnv::Settle();
        QVERIFY(!stage.player->FilmWindow());
        QVERIFY(stage.window->findChildren<QWidget*>(QStringLiteral("FilmWindow")).isEmpty());
        stage.Play();
        QCOMPARE(stage.player->State(), State::Opening);
        // Play while it plays changes nothing.
        stage.player->Play();
        QVERIFY(TestEnv::Until([&] { return stage.states.size() >= 6; }, 20000));
        QCOMPARE(stage.states.mid(3), (QList<State>{State::Opening, State::Playing, State::Stopped}));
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
        QCOMPARE(env.dialogs().Count(), 0);
    }
};

QTEST_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
