#include "platform/MediaPlayer.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <cmath>

namespace platform {

namespace {

// The film's own window: no frame, never the active window, out of the task bar.
QWidget* NewFilmWindow(QWidget* owner, const QRect& screenArea, QWidget** picture) {
    auto* w = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                     Qt::NoDropShadowWindowHint);
    w->setObjectName(QStringLiteral("FilmWindow"));
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setFocusPolicy(Qt::NoFocus);
    w->setStyleSheet(QStringLiteral("background: black;"));
    auto* video = new QVideoWidget(w);
    video->setAspectRatioMode(Qt::IgnoreAspectRatio);
    video->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(video);
    w->setGeometry(screenArea);
    *picture = video;
    return w;
}

}  // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent) {
    // Nothing of its own shows around or before the picture.
    setAttribute(Qt::WA_NoSystemBackground);
}

MediaPlayer::~MediaPlayer() {
    // The player lets go of the picture before the picture goes.
    delete player_;
    delete window_.data();
}

void MediaPlayer::SetFileName(const QString& fileName) { fileName_ = fileName; }

double MediaPlayer::Gain(int volume) { return std::pow(10.0, volume / 2000.0); }

void MediaPlayer::Play() {
    // Playing already: the film goes on.
    if (state_ != PlayState::Stopped) return;
    if (fileName_.isEmpty() || !QFileInfo(fileName_).isFile()) return;

    QWidget* picture = nullptr;
    // The control may be hidden: its place on the screen is still where the film shows.
    window_ = NewFilmWindow(this, QRect(mapToGlobal(QPoint(0, 0)), size()), &picture);
    player_ = new QMediaPlayer(this);
    player_->setVideoOutput(picture);
    if (!QMediaDevices::defaultAudioOutput().isNull()) {
        audio_ = new QAudioOutput(player_);
        audio_->setVolume(static_cast<float>(Gain(kVolume)));
        player_->setAudioOutput(audio_);
    }
    // The player's reports are handled a turn of the event loop later, so it is never deleted
    // inside one of its own signals.
    QMediaPlayer* player = player_;
    const auto current = [this, player] { return player_ == player; };
    connect(
        player_, &QMediaPlayer::mediaStatusChanged, this,
        [this, current](QMediaPlayer::MediaStatus status) {
            if (!current()) return;
            if (status == QMediaPlayer::BufferedMedia && player_->playbackState() == QMediaPlayer::PlayingState &&
                state_ == PlayState::Opening) {
                window_->show();
                window_->raise();
                SetState(PlayState::Playing);
            } else if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) {
                Finish();
            }
        },
        Qt::QueuedConnection);
    connect(
        player_, &QMediaPlayer::playbackStateChanged, this,
        [this, current](QMediaPlayer::PlaybackState playback) {
            if (current() && playback == QMediaPlayer::StoppedState) Finish();
        },
        Qt::QueuedConnection);
    connect(
        player_, &QMediaPlayer::errorOccurred, this,
        [this, current](QMediaPlayer::Error error) {
            if (current() && error != QMediaPlayer::NoError) Finish();
        },
        Qt::QueuedConnection);

    SetState(PlayState::Opening);
    player_->setSource(QUrl::fromLocalFile(fileName_));
    player_->play();
}

void MediaPlayer::Finish() {
    // Once over, the next Play starts from the beginning with a fresh player.
    QMediaPlayer* player = player_;
    player_ = nullptr;
    audio_ = nullptr;
    if (player) {
        player->stop();
        delete player;
    }
    if (window_) {
        window_->hide();
        window_->deleteLater();
    }
    window_.clear();
    SetState(PlayState::Stopped);
}

void MediaPlayer::SetState(PlayState state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

}  // namespace platform
