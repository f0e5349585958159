#include "platform/MediaPlayer.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {

uchar Clamp(int v) { return static_cast<uchar>(v < 0 ? 0 : v > 255 ? 255 : v); }

// A decoded picture as an image. Planar YUV 4:2:0, which MPEG films decode to, is converted
// here on the processor: Qt's own conversion would set up an OpenGL context for it, with its
// threads and memory, and keep it for the rest of the run.
QImage PictureOf(const QVideoFrame& decoded) {
    QVideoFrame frame(decoded);
    const QVideoFrameFormat::PixelFormat format = frame.pixelFormat();
    if (format != QVideoFrameFormat::Format_YUV420P && format != QVideoFrameFormat::Format_YV12) return frame.toImage();
    if (!frame.map(QVideoFrame::ReadOnly)) return {};
    const int w = frame.width(), h = frame.height();
    QImage image(w, h, QImage::Format_RGB32);
    const int uPlane = format == QVideoFrameFormat::Format_YUV420P ? 1 : 2, vPlane = 3 - uPlane;
    const bool fullRange = frame.surfaceFormat().colorRange() == QVideoFrameFormat::ColorRange_Full;
    for (int y = 0; y < h; ++y) {
        const uchar* yRow = frame.bits(0) + y * frame.bytesPerLine(0);
        const uchar* uRow = frame.bits(uPlane) + (y / 2) * frame.bytesPerLine(uPlane);
        const uchar* vRow = frame.bits(vPlane) + (y / 2) * frame.bytesPerLine(vPlane);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int d = uRow[x / 2] - 128, e = vRow[x / 2] - 128;
            // ITU-R BT.601, in fixed point (8 fraction bits).
            if (fullRange) {
                const int c = yRow[x] << 8;
                out[x] = qRgb(Clamp((c + 359 * e + 128) >> 8), Clamp((c - 88 * d - 183 * e + 128) >> 8),
                              Clamp((c + 454 * d + 128) >> 8));
            } else {
                const int c = 298 * (yRow[x] - 16);
                out[x] = qRgb(Clamp((c + 409 * e + 128) >> 8), Clamp((c - 100 * d - 208 * e + 128) >> 8),
                              Clamp((c + 516 * d + 128) >> 8));
            }
        }
    }
    frame.unmap();
    return image;
}

// The film's own window: no frame, never the active window, out of the task bar. It paints the
// latest picture stretched over its whole area, black until the first one.
class FilmPicture : public QWidget {
public:
    FilmPicture(QWidget* owner, const QRect& screenArea)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
        setObjectName(QStringLiteral("FilmWindow"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(screenArea);
    }

    void SetFrame(const QVideoFrame& frame) {
        picture_ = PictureOf(frame);
        update();
    }
    bool HasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (picture_.isNull())
            p.fillRect(rect(), Qt::black);
        else
            p.drawImage(rect(), picture_);
    }

private:
    QImage picture_;
};

}  // namespace

// One showing of the film: the decoding pipeline with its threads, the sound output and the
// window, built for it and let go with it. The pictures go to a plain video sink and are painted
// by the film's own window: a video widget would switch the pipeline over to another output when
// its window first shows, in the middle of the film's start, and draw through OpenGL.
class MediaPlayer::Show : public QObject {
public:
    Show(MediaPlayer* owner, const QString& fileName, const QRect& screenArea)
        : QObject(owner), player(this), sink(this), window(new FilmPicture(owner, screenArea)) {
        player.setVideoSink(&sink);
        if (!QMediaDevices::defaultAudioOutput().isNull()) {
            auto* audio = new QAudioOutput(&player);
            audio->setVolume(static_cast<float>(Gain(kVolume)));
            player.setAudioOutput(audio);
        }
        connect(&sink, &QVideoSink::videoFrameChanged, this, [this, owner](const QVideoFrame& frame) {
            if (!frame.isValid()) return;  // the sink let go of its picture: the last one stays
            window->SetFrame(frame);
            if (owner->State() == PlayState::Opening) Later(owner, &MediaPlayer::Begin);
        });
        connect(&player, &QMediaPlayer::mediaStatusChanged, this, [this, owner](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) {
                ready = true;
                Later(owner, &MediaPlayer::Begin);
            } else if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) {
                Later(owner, &MediaPlayer::Finish);
            }
        });
        connect(&player, &QMediaPlayer::errorOccurred, this, [this, owner](QMediaPlayer::Error error) {
            if (error != QMediaPlayer::NoError) Later(owner, &MediaPlayer::Finish);
        });
        player.setSource(QUrl::fromLocalFile(fileName));
        // Made ready, not yet started: the first picture is decoded and the sound output is open.
        player.pause();
    }

    ~Show() override {
        disconnect(&player, nullptr, this, nullptr);
        disconnect(&sink, nullptr, this, nullptr);
        // The pipeline goes before the sink it feeds and the window that shows its last picture.
        player.setVideoSink(nullptr);
        player.setSource(QUrl());
        delete window.data();
    }

    QMediaPlayer player;
    QVideoSink sink;
    QPointer<FilmPicture> window;
    bool ready = false;  // the film is ready to start

private:
    // The player's reports are acted on a turn of the event loop later, on the control, while
    // this is still its show: the show is never deleted inside one of its own signals.
    void Later(MediaPlayer* owner, void (MediaPlayer::*step)()) {
        QPointer<Show> self(this);
        QMetaObject::invokeMethod(
            owner,
            [owner, self, step] {
                if (self && owner->show_ == self) (owner->*step)();
            },
            Qt::QueuedConnection);
    }
};

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent) {
    // Nothing of its own shows around or before the picture.
    setAttribute(Qt::WA_NoSystemBackground);
}

MediaPlayer::~MediaPlayer() { delete show_; }

void MediaPlayer::SetFileName(const QString& fileName) { fileName_ = fileName; }

double MediaPlayer::Gain(int volume) { return std::pow(10.0, volume / 2000.0); }

QWidget* MediaPlayer::FilmWindow() const { return show_ ? show_->window.data() : nullptr; }

void MediaPlayer::Play() {
    // Playing already: the film goes on.
    if (state_ != PlayState::Stopped) return;
    if (fileName_.isEmpty() || !QFileInfo(fileName_).isFile()) return;
    // The control may be hidden: its place on the screen is still where the film shows.
    show_ = new Show(this, fileName_, QRect(mapToGlobal(QPoint(0, 0)), size()));
    SetState(PlayState::Opening);
}

void MediaPlayer::Begin() {
    // Once the film is ready and its first picture decoded, the window opens on that picture
    // and the film starts. A film without pictures is only heard.
    if (state_ != PlayState::Opening || !show_ || !show_->ready) return;
    const bool picture = show_->window && show_->window->HasPicture();
    if (!picture && show_->player.hasVideo()) return;
    if (picture) {
        show_->window->show();
        show_->window->raise();
    }
    show_->player.play();
    SetState(PlayState::Playing);
}

void MediaPlayer::Finish() {
    if (!show_) return;
    // Once over, the next Play starts from the beginning with everything built anew.
    Show* show = show_;
    show_ = nullptr;
    if (show->window) show->window->hide();
    delete show;
#ifdef __GLIBC__
    // The decoder's threads freed their memory into pools of their own: give it back.
    malloc_trim(0);
#endif
    SetState(PlayState::Stopped);
}

void MediaPlayer::SetState(PlayState state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

}  // namespace platform
