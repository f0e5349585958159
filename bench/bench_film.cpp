// The fireworks film shown several times in one process, as a class plays game after game: the
// resident memory and the threads of the process before the first show and after each show (the
// film plays in a player process of its own, so the program itself should not change), the
// player's own peak memory, whether anything that decodes films was loaded into this process, and
// for each show how long the picture was on the screen and when its sound was heard, against the
// film's own length. The sound goes to a private audio server where one can be started; elsewhere
// the film plays silently and no sound is measured. Run on the platform it is given (offscreen
// under ctest; a real display with QT_QPA_PLATFORM=xcb).
#include "AudioServer.h"
#include "ProcessFigures.h"
#include "TestEnv.h"
#include "TestFilm.h"
#include "platform/MediaPlayer.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

using platform::MediaPlayer;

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
    QTest::qWait(500);

    std::printf("fireworks film, %d shows in one process (%s platform, %s)\n", shows,
                qPrintable(QGuiApplication::platformName()),
                audio.Running() ? "sound to a private audio server" : qPrintable(QStringLiteral("silent: ") + audio.Problem()));
    const long before = ResidentKb();
    std::printf("  before the first show: %6.1f MB resident, %ld threads\n", before / 1024.0, ThreadCount());

    for (int show = 1; show <= shows; ++show) {
        QElapsedTimer clock;
        qint64 shownAt = -1, endedAt = -1;
        QMetaObject::Connection watch =
            QObject::connect(player, &MediaPlayer::stateChanged, player, [&](MediaPlayer::PlayState s) {
                if (s == MediaPlayer::PlayState::Playing) shownAt = clock.elapsed();
                if (s == MediaPlayer::PlayState::Stopped) endedAt = clock.elapsed();
            });
        const bool recording = audio.StartRecording();
        clock.start();
        player->BringToFront();
        player->show();
        player->Play();
        player->hide();
        TestEnv::Until([&] { return endedAt >= 0; }, 60000);
        QObject::disconnect(watch);
        const Recording heard = recording ? audio.StopRecording() : Recording();
        QTest::qWait(1000);

        const MediaPlayer::Report& seen = player->LastReport();
        // From the start of the first picture to the end of the last, which lasts a 25th of a second.
        const double film = (seen.lastPictureUs - seen.firstPictureUs) / 1e6 + 0.04;
        std::printf("  show %d: picture on the screen %.2f s for the film's %.2f s (%d pictures; opened %lld ms after Play)",
                    show, (endedAt - shownAt) / 1000.0, film, seen.pictures, shownAt);
        if (recording && heard.FirstSoundMs() >= 0)
            std::printf("; sound heard from %.2f s to %.2f s after the first picture",
                        (heard.FirstSoundMs() - shownAt) / 1000.0, (heard.FirstSoundMs() + heard.SoundMs() - shownAt) / 1000.0);
        const long now = ResidentKb();
        std::printf("\n          film player's peak %6.1f MB; then this process %6.1f MB resident (%+.1f MB against before "
                    "the first show), %ld threads, %d film decoding libraries loaded\n",
                    seen.peakKb / 1024.0, now / 1024.0, (now - before) / 1024.0, ThreadCount(), int(DecoderLibraries().size()));
        std::fflush(stdout);
    }
    std::printf("  target: within about 40 MB of before the first show, no growth from show to show\n");
    return 0;
}
