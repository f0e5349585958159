#include "filmplayer/FilmShow.h"
#include "platform/FilmProtocol.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QPainter>
#include <QUrl>
#include <QVideoFrame>
#include <QWidget>

namespace {

uchar Clamp(int v) { return static_cast<uchar>(v < 0 ? 0 : v > 255 ? 255 : v); }

// A decoded picture as an image. Planar YUV 4:2:0, which MPEG films decode to, is converted
// here on the processor: Qt's own conversion would set up an OpenGL context for it, with its
// threads and memory.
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

}  // namespace

// The film's own window: no frame, never the active window, out of the task bar, and left alone
// by the window manager, so that the program alone decides where it lies among its windows
// (above the game, below the characters). It paints the latest picture stretched over its whole
// area, black until the first one; a click on it does nothing. A plain window, not a tool window:
// Qt raises a tool window over everything as it shows it.
class FilmPicture : public QWidget {
public:
    explicit FilmPicture(const QRect& screenArea)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                               Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint) {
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

FilmShow::FilmShow(const QString& fileName, const QRect& screenArea, int volume)
    : player_(this), sink_(this), window_(new FilmPicture(screenArea)) {
    // The window exists on the display from now on, not yet shown.
    window_->winId();
    player_.setVideoSink(&sink_);
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        auto* audio = new QAudioOutput(&player_);
        audio->setVolume(static_cast<float>(platform::film::Gain(volume)));
        player_.setAudioOutput(audio);
    }
    connect(&sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        if (!frame.isValid() || !window_) return;  // the sink let go of its picture: the last one stays
        window_->SetFrame(frame);
        if (pictures_ == 0 || frame.startTime() != lastPictureUs_) {
            if (pictures_ == 0) firstPictureUs_ = frame.startTime();
            lastPictureUs_ = frame.startTime();
            ++pictures_;
        }
        if (phase_ == Phase::Opening) Later(&FilmShow::CheckReady);
    });
    connect(&player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) {
            loaded_ = true;
            Later(&FilmShow::CheckReady);
        } else if (status == QMediaPlayer::EndOfMedia) {
            Later(&FilmShow::Ended);
        } else if (status == QMediaPlayer::InvalidMedia) {
            Later(&FilmShow::Failed);
        }
    });
    connect(&player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError) Later(&FilmShow::Failed);
    });
    player_.setSource(QUrl::fromLocalFile(fileName));
    // Made ready, not yet started: the first picture is decoded and the sound output is open.
    player_.pause();
}

FilmShow::~FilmShow() {
    disconnect(&player_, nullptr, this, nullptr);
    disconnect(&sink_, nullptr, this, nullptr);
    // The pipeline goes before the sink it feeds and the window that shows its last picture.
    player_.setVideoSink(nullptr);
    player_.setSource(QUrl());
    delete window_.data();
}

quint64 FilmShow::WindowId() const { return window_ && player_.hasVideo() ? quint64(window_->winId()) : 0; }

void FilmShow::CheckReady() {
    // Ready once the film is loaded and its first picture decoded. A film without pictures is
    // only heard.
    if (phase_ != Phase::Opening || !loaded_) return;
    if (!(window_ && window_->HasPicture()) && player_.hasVideo()) return;
    phase_ = Phase::Ready;
    emit ready();
    if (startWhenReady_) Start();
}

void FilmShow::Start() {
    if (phase_ == Phase::Opening) startWhenReady_ = true;
    if (phase_ != Phase::Ready) return;
    if (window_ && window_->HasPicture()) window_->show();
    player_.play();
    phase_ = Phase::Playing;
    emit playing(window_ ? window_->geometry() : QRect());
}

void FilmShow::Ended() { Finish(true); }
void FilmShow::Failed() { Finish(false); }

void FilmShow::Finish(bool played) {
    if (phase_ == Phase::Over) return;
    phase_ = Phase::Over;
    if (window_) window_->hide();
    if (played)
        emit ended();
    else
        emit failed();
}

void FilmShow::Later(void (FilmShow::*step)()) { QMetaObject::invokeMethod(this, step, Qt::QueuedConnection); }
