#include "platform/MediaPlayer.h"
#include "platform/FilmProtocol.h"
#include "platform/agent/engine/Stacking.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTimer>
#include <X11/Xlib.h>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace platform {

namespace {

namespace engine = agent::engine;

// How long the player may take to get the film ready (a first start of the decoders on a slow
// machine reads their whole registry), and to end once the film has.
constexpr int kReadyWithinMs = 30000;
constexpr int kEndWithinMs = 5000;

QString& ProgramOverride() {
    static QString path;
    return path;
}

// The player shows its window on the display this program uses, the same way.
QProcessEnvironment PlayerEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>(); x11 && x11->display())
            env.insert(QStringLiteral("DISPLAY"), QString::fromLocal8Bit(DisplayString(x11->display())));
    return env;
}

}  // namespace

MediaPlayer::MediaPlayer(QWidget* parent) : QWidget(parent) {
    // Nothing of its own shows around or before the picture.
    setAttribute(Qt::WA_NoSystemBackground);
}

MediaPlayer::~MediaPlayer() { StopPlayer(); }

void MediaPlayer::SetFileName(const QString& fileName) { fileName_ = fileName; }

double MediaPlayer::Gain(int volume) { return film::Gain(volume); }

void MediaPlayer::SetPlayerProgram(const QString& path) { ProgramOverride() = path; }

QString MediaPlayer::PlayerProgram() {
    if (!ProgramOverride().isEmpty()) return ProgramOverride();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(film::kProgramName);
}

qint64 MediaPlayer::PlayerProcessId() const { return player_ ? player_->processId() : 0; }

void MediaPlayer::Play() {
    // Playing already: the film goes on.
    if (state_ != PlayState::Stopped) return;
    if (fileName_.isEmpty() || !QFileInfo(fileName_).isFile()) return;
    const QString program = PlayerProgram();
    if (!QFileInfo(program).isExecutable()) return;

    // The control may be hidden: its place on the screen is still where the film shows.
    const QRect place(mapToGlobal(QPoint(0, 0)), size());
    report_ = Report();
    ready_ = false;
    player_ = new QProcess(this);
    QProcess* p = player_;
    p->setProcessEnvironment(PlayerEnvironment());
    // What the decoders have to say goes where this program's own messages go.
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The player ends with this program, however it ends (a crash included): it is nobody's film
    // then, and nobody would stop it.
    const pid_t self = getpid();
    p->setChildProcessModifier([self] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != self) _exit(1);
    });
    connect(p, &QProcess::readyReadStandardOutput, this, &MediaPlayer::ReadReports);
    connect(p, &QProcess::finished, this, &MediaPlayer::PlayerEnded);
    connect(p, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) PlayerEnded();
    });
    QTimer::singleShot(kReadyWithinMs, p, [this, p] {
        if (!ready_) p->kill();
    });
    p->start(program, {fileName_, QString::number(place.x()), QString::number(place.y()), QString::number(place.width()),
                       QString::number(place.height()), QString::number(kVolume)});
    // Unless it failed to start at once.
    if (player_ == p) SetState(PlayState::Opening);
}

void MediaPlayer::ReadReports() {
    QProcess* p = player_;
    while (p && p == player_ && p->canReadLine()) {
        const QList<QByteArray> words = p->readLine().trimmed().split(' ');
        const QByteArray& what = words.first();
        if (what == film::kReady && !ready_) {
            ready_ = true;
            report_.window = words.value(1).toULongLong();
            // Above the form, below the characters, before it first shows.
            if (report_.window) engine::KeepBelowCharacters(report_.window);
            p->write(film::kPlay);
            p->write("\n");
        } else if (what == film::kPlaying && words.size() == 5) {
            report_.place = QRect(words[1].toInt(), words[2].toInt(), words[3].toInt(), words[4].toInt());
            SetState(PlayState::Playing);
        } else if (what == film::kEnded && words.size() == 5) {
            report_.pictures = words[1].toInt();
            report_.firstPictureUs = words[2].toLongLong();
            report_.lastPictureUs = words[3].toLongLong();
            report_.peakKb = words[4].toLong();
            engine::StopKeepingBelowCharacters(report_.window);
            QTimer::singleShot(kEndWithinMs, p, [p] { p->kill(); });
        }
    }
}

QProcess* MediaPlayer::TakePlayer() {
    QProcess* p = player_;
    player_ = nullptr;
    if (p) {
        disconnect(p, nullptr, this, nullptr);
        engine::StopKeepingBelowCharacters(report_.window);
    }
    return p;
}

void MediaPlayer::PlayerEnded() {
    QProcess* p = TakePlayer();
    if (!p) return;
    // Called from the process's own signal: it goes once that has returned.
    p->deleteLater();
    SetState(PlayState::Stopped);
}

void MediaPlayer::StopPlayer() {
    QProcess* p = TakePlayer();
    if (!p) return;
    // Killed and waited for, so it leaves no process behind.
    if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
    }
    delete p;
}

void MediaPlayer::SetState(PlayState state) {
    if (state_ == state) return;
    state_ = state;
    emit stateChanged(state);
}

}  // namespace platform
