/*
 * Runs a private PulseAudio daemon with a null sink for tests, records whatever is played into it,
 * and measures the recording. The constructor saves PULSE_SERVER and PULSE_COOKIE. Start launches
 * the daemon with all its state in a temporary folder and points those variables at its socket,
 * then Listen keeps parec writing the sink's monitor to a file as raw 16-bit mono samples.
 * StartRecording marks the file's size, and StopRecording reads the bytes written since then into
 * a Recording, which judges fixed slices as sound or silence. Stop ends both processes and
 * restores the variables.
 */
#include "AudioServer.h"
#include "TestEnv.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cmath>
#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr char kSink[] = "gwnull";

// Joins the log's last four lines with " / " so a failure message stays on one line; an unreadable
// log gives an empty string.
QString Tail(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    return QString::fromLocal8Bit(lines.mid(std::max<qsizetype>(0, lines.size() - 4)).join(" / "));
}

}  // namespace

// Halving the byte count drops an odd trailing byte, so only whole 16-bit samples are copied.
Recording Recording::Of(const QByteArray& pcm16, int rate) {
    Recording r;
    r.rate = rate;
    r.samples.resize(size_t(pcm16.size() / 2));
    memcpy(r.samples.data(), pcm16.constData(), r.samples.size() * 2);
    return r;
}

// A slice holds rate*kSliceMs/1000 samples, at least one, and sounds when its RMS exceeds the
// floor kSilenceDb below full scale. Were kSilenceDb -40, the floor would be 32768*0.01 ≈ 328. A
// final partial slice is not judged.
std::vector<bool> Recording::SoundingSlices() const {
    const size_t slice = size_t(std::max(1, rate * kSliceMs / 1000));
    const double floor = 32768.0 * std::pow(10.0, kSilenceDb / 20.0);
    std::vector<bool> out;
    for (size_t i = 0; i + slice <= samples.size(); i += slice) {
        double sum = 0;
        for (size_t j = i; j < i + slice; ++j) sum += double(samples[j]) * samples[j];
        out.push_back(std::sqrt(sum / double(slice)) > floor);
    }
    return out;
}

// Averages power over sounding slices only, so surrounding silence does not lower the level. The
// 1e-9 clamp bottoms out at -180 dB, and -200 is returned when nothing sounds.
double Recording::LevelDb() const {
    const std::vector<bool> on = SoundingSlices();
    const size_t slice = size_t(std::max(1, rate * kSliceMs / 1000));
    double sum = 0;
    size_t n = 0;
    for (size_t s = 0; s < on.size(); ++s) {
        if (!on[s]) continue;
        for (size_t j = s * slice; j < (s + 1) * slice; ++j) sum += double(samples[j]) * samples[j];
        n += slice;
    }
    return n ? 20.0 * std::log10(std::max(1e-9, std::sqrt(sum / double(n)) / 32768.0)) : -200.0;
}

qint64 Recording::FirstSoundMs() const {
    const std::vector<bool> on = SoundingSlices();
    for (size_t s = 0; s < on.size(); ++s)
        if (on[s]) return qint64(s) * kSliceMs;
    return -1;
}

// Gives the span from the first to the last sounding slice, gaps included: if slices 2 and 5
// sound, the result is 4 slices times kSliceMs.
qint64 Recording::SoundMs() const {
    const std::vector<bool> on = SoundingSlices();
    qint64 first = -1, last = -1;
    for (size_t s = 0; s < on.size(); ++s)
        if (on[s]) {
            if (first < 0) first = qint64(s);
            last = qint64(s);
        }
    return first < 0 ? 0 : (last - first + 1) * kSliceMs;
}

// A silent run counts only once sound resumes, so silence before the first and after the last
// sounding slice is ignored: on,off,off,on,off gives 2 slices.
qint64 Recording::LongestGapMs() const {
    const std::vector<bool> on = SoundingSlices();
    qint64 longest = 0, run = 0;
    bool begun = false;
    for (bool sounding : on) {
        if (sounding) {
            if (begun) longest = std::max(longest, run);
            begun = true;
            run = 0;
        } else if (begun) {
            ++run;
        }
    }
    return longest * kSliceMs;
}

// The variables are saved before Start overwrites them; on any failure, Stop undoes whatever was
// started while problem_ keeps the reason.
AudioServer::AudioServer() {
    savedServer_ = qgetenv("PULSE_SERVER");
    savedCookie_ = qgetenv("PULSE_COOKIE");
    if (!Start()) Stop();
}

AudioServer::~AudioServer() { Stop(); }

bool AudioServer::Start() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
        problem_ = QStringLiteral("PulseAudio (pulseaudio, parec) is not installed; scripts/setup installs it");
        return false;
    }
    if (!dir_.isValid()) {
        problem_ = QStringLiteral("no temporary folder for the audio server");
        return false;
    }
    const QString runtime = dir_.filePath(QStringLiteral("runtime"));
    const QString socket = runtime + QStringLiteral("/pulse/native");
    QDir().mkpath(runtime + QStringLiteral("/pulse"));
    QFile(runtime).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile script(dir_.filePath(QStringLiteral("server.pa")));
    if (!script.open(QIODevice::WriteOnly)) {
        problem_ = QStringLiteral("cannot write the audio server's script");
        return false;
    }
    // The null sink becomes the default, so played sound is heard by no device, and the socket
    // accepts clients without authentication.
    script.write(QStringLiteral("load-module module-null-sink sink_name=%1\n"
                                "set-default-sink %1\n"
                                "load-module module-native-protocol-unix auth-anonymous=1 socket=%2\n")
                     .arg(QLatin1String(kSink), socket)
                     .toUtf8());
    script.close();

    // Everything the server keeps (cookie, state, pid file) stays in the temporary folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), dir_.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir_.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), dir_.filePath(QStringLiteral("state")));
    env.remove(QStringLiteral("PULSE_SERVER"));
    QProcess start;
    start.setProcessEnvironment(env);
    start.setProcessChannelMode(QProcess::MergedChannels);
    const QString log = dir_.filePath(QStringLiteral("server.log"));
    // The server leaves by itself half a minute after its last client, should the test die.
    start.start(daemon, {QStringLiteral("-n"), QStringLiteral("-F"), script.fileName(), QStringLiteral("--daemonize=yes"),
                         QStringLiteral("--exit-idle-time=30"), QStringLiteral("--use-pid-file=yes"),
                         QStringLiteral("--log-target=file:") + log});
    // With --daemonize the launcher exits once the daemon is up. A timeout, crash or nonzero exit
    // fails, and its output and the log tail go into problem_.
    if (!start.waitForFinished(15000) || start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
        start.kill();
        problem_ = QStringLiteral("pulseaudio did not start: %1 %2").arg(QString::fromLocal8Bit(start.readAll()).trimmed(), Tail(log));
        return false;
    }
    QFile pidFile(runtime + QStringLiteral("/pulse/pid"));
    // The pid file must hold a positive number that names a living process; otherwise pid_ is
    // cleared so Stop signals nothing.
    if (!pidFile.open(QIODevice::ReadOnly) || (pid_ = pidFile.readAll().trimmed().toLongLong()) <= 0 || !TestEnv::ProcessAlive(pid_)) {
        pid_ = 0;
        problem_ = QStringLiteral("pulseaudio started but left no running process: %1").arg(Tail(log));
        return false;
    }
    qputenv("PULSE_SERVER", QByteArray("unix:") + QFile::encodeName(socket));
    qputenv("PULSE_COOKIE", QFile::encodeName(dir_.filePath(QStringLiteral("cookie"))));
    return Listen();
}

void AudioServer::Stop() {
    if (listener_.state() != QProcess::NotRunning) {
        listener_.terminate();
        if (!listener_.waitForFinished(3000)) {
            listener_.kill();
            listener_.waitForFinished(1000);
        }
    }
    // Sends SIGTERM, then polls every 20 ms for up to five seconds before sending SIGKILL.
    if (pid_ > 0) {
        ::kill(pid_t(pid_), SIGTERM);
        QElapsedTimer t;
        t.start();
        while (TestEnv::ProcessAlive(pid_) && t.elapsed() < 5000) QThread::msleep(20);
        if (TestEnv::ProcessAlive(pid_)) ::kill(pid_t(pid_), SIGKILL);
        pid_ = 0;
    }
    // A null saved value means the variable was unset before, so it is removed rather than set
    // empty.
    auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    };
    restore("PULSE_SERVER", savedServer_);
    restore("PULSE_COOKIE", savedCookie_);
}

bool AudioServer::Listen() {
    recordFile_ = dir_.filePath(QStringLiteral("monitor.raw"));
    listener_.setStandardOutputFile(recordFile_);
    listener_.setStandardErrorFile(dir_.filePath(QStringLiteral("monitor.log")));
    // Should the test die, the listener goes with it, and the server half a minute later.
    listener_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    listener_.start(QStandardPaths::findExecutable(QStringLiteral("parec")),
                    {QStringLiteral("--device=%1.monitor").arg(QLatin1String(kSink)), QStringLiteral("--raw"),
                     QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRecordRate),
                     QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
    // The monitor delivers silence while nothing plays: once bytes arrive, the listener runs.
    QElapsedTimer t;
    t.start();
    listener_.waitForStarted(5000);
    while (listener_.state() == QProcess::Running && Recorded() == 0 && t.elapsed() < 5000) QThread::msleep(5);
    if (Recorded() > 0) return true;
    problem_ = QStringLiteral("parec records nothing from the null sink: %1").arg(Tail(dir_.filePath(QStringLiteral("monitor.log"))));
    return false;
}

// Rounds the size down to an even count so every read ends on a whole sample.
qint64 AudioServer::Recorded() const { return QFileInfo(recordFile_).size() & ~qint64(1); }

// When the server or the listener is not running, returns false and leaves recordFrom_ unchanged.
bool AudioServer::StartRecording() {
    if (!Running() || listener_.state() != QProcess::Running) return false;
    recordFrom_ = Recorded();
    return true;
}

Recording AudioServer::StopRecording() {
    // With no recording started, gives an empty one; recordFrom_ is reset after each stop, so a
    // second stop is empty too.
    if (recordFrom_ < 0) return Recording::Of({}, kRecordRate);
    QThread::msleep(30);  // what the monitor has taken reaches the file a moment later
    QFile f(recordFile_);
    QByteArray pcm;
    if (f.open(QIODevice::ReadOnly) && f.seek(recordFrom_)) pcm = f.read(Recorded() - recordFrom_);
    recordFrom_ = -1;
    return Recording::Of(pcm, kRecordRate);
}
