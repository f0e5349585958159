// The fireworks film shown several times in one process, as a class plays game after game: the
// resident memory and the threads of the process before the first show and after each show (the
// player lets go of its pipeline, its threads and its window when the film is over), and for each
// show how long the picture was on the screen and when its sound was heard, against the film's
// own length. The sound goes to a private audio server where one can be started; elsewhere the
// film plays silently and no sound is measured. Run on the platform it is given (offscreen under
// ctest; a real display with QT_QPA_PLATFORM=xcb).
#include "AudioServer.h"
#include "ProcessFigures.h"
#include "TestEnv.h"
#include "platform/MediaPlayer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <cstdio>

using platform::MediaPlayer;

namespace {

void RunEventsFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
    // Before anything opens an audio device: Qt connects to the audio server once per process.
    AudioServer audio;
    QApplication app(argc, argv);
    TestEnv env;
    const int shows = 4;

    // A form-like window with the player at the game's place for it.
    QWidget form;
    form.setGeometry(0, 0, 800, 600);
    auto* player = new MediaPlayer(&form);
    player->setGeometry(8, 72, 560, 420);
    player->hide();
    player->SetFileName(env.Path(QStringLiteral("fireworks.mpg")));
    form.show();
    RunEventsFor(500);

    std::printf("fireworks film, %d shows in one process (%s platform, %s)\n", shows,
                qPrintable(QGuiApplication::platformName()),
                audio.Running() ? "sound to a private audio server" : qPrintable(QStringLiteral("silent: ") + audio.Problem()));
    const long before = ResidentKb(), beforeData = ProcessStatus("RssAnon");
    std::printf("  before the first show: %6.1f MB resident, %ld threads\n", before / 1024.0, ThreadCount());

    for (int show = 1; show <= shows; ++show) {
        QElapsedTimer clock;
        qint64 shownAt = -1, endedAt = -1, firstPicture = -1, lastPicture = -1;
        QMetaObject::Connection watch =
            QObject::connect(player, &MediaPlayer::stateChanged, player, [&](MediaPlayer::PlayState s) {
                if (s == MediaPlayer::PlayState::Opening) {
                    if (auto* sink = player->findChild<QVideoSink*>())
                        QObject::connect(sink, &QVideoSink::videoFrameChanged, sink, [&](const QVideoFrame& f) {
                            if (!f.isValid()) return;
                            if (firstPicture < 0) firstPicture = f.startTime();
                            lastPicture = f.endTime();
                        });
                }
                if (s == MediaPlayer::PlayState::Playing) shownAt = clock.elapsed();
                if (s == MediaPlayer::PlayState::Stopped) endedAt = clock.elapsed();
            });
        const bool recording = audio.StartRecording();
        clock.start();
        player->BringToFront();
        player->show();
        player->Play();
        player->hide();
        while (endedAt < 0 && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QObject::disconnect(watch);
        const Recording heard = recording ? audio.StopRecording() : Recording();
        RunEventsFor(1000);

        const double film = (lastPicture - firstPicture) / 1e6;
        std::printf("  show %d: picture on the screen %.2f s of the film's %.2f s (opened %lld ms after Play)", show,
                    (endedAt - shownAt) / 1000.0, film, shownAt);
        if (recording && heard.FirstSoundMs() >= 0)
            std::printf("; sound heard from %.2f s to %.2f s after the first picture",
                        (heard.FirstSoundMs() - shownAt) / 1000.0, (heard.FirstSoundMs() + heard.SoundMs() - shownAt) / 1000.0);
        // Memory mapped from files is mostly the code of the libraries that decode the film, which
        // stay loaded once they have been; the rest is data.
        const long now = ResidentKb(), data = ProcessStatus("RssAnon");
        std::printf("\n          then %6.1f MB resident (%+.1f MB against before the first show: %+.1f MB data, "
                    "%+.1f MB mapped from files), %ld threads\n",
                    now / 1024.0, (now - before) / 1024.0, (data - beforeData) / 1024.0,
                    ((now - data) - (before - beforeData)) / 1024.0, ThreadCount());
        std::fflush(stdout);
    }
    std::printf("  target: within about 40 MB of before the first show, no growth from show to show\n");
    return 0;
}
