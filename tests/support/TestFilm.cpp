/*
 * Makes a short MPEG test film by running an ffmpeg found on the PATH, and names the film-decoding
 * libraries mapped into this process by reading its Linux memory map.
 */
#include "TestFilm.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

QString MakeTestFilm(const QString& folder, int seconds) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return QString();
    const QString film = folder + QStringLiteral("/film%1s.mpg").arg(seconds);
    const QString length = QString::number(seconds);
    QProcess p;
    p.start(ffmpeg, {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                     "testsrc=size=160x120:rate=25:duration=" + length, "-f", "lavfi", "-i",
                     "sine=frequency=660:duration=" + length, "-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg", film});
    // A run longer than a minute or a nonzero exit counts as failure, and the empty path tells the
    // caller there is no film.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString();
    return film;
}

QStringList DecoderLibraries() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(/proc/self/maps cannot be read)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The name after the last slash; lines without one keep the whole text, and repeated
        // mappings of one library are listed once.
        const QString name = QString::fromLocal8Bit(line.mid(line.lastIndexOf('/') + 1));
        if ((name.startsWith(QLatin1String("libgst")) || name.startsWith(QLatin1String("libav"))) && !found.contains(name))
            found << name;
    }
    return found;
}
