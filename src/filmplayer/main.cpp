// The film player: plays a film once for the program, in a process of its own, and ends. How it
// is started and what it says is described with the protocol in platform/FilmProtocol.h.
#include "filmplayer/FilmShow.h"
#include "platform/FilmProtocol.h"
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

namespace film = platform::film;

namespace {

void Say(const QByteArray& line) {
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QByteArray Number(qint64 n) { return QByteArray::number(n); }

// The most resident memory this process has held, in kB.
long PeakKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    // Read before the application object takes out options of its own.
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s FILM LEFT TOP WIDTH HEIGHT VOLUME\n", film::kProgramName);
        return 2;
    }
    const QString fileName = QFile::decodeName(argv[1]);
    int numbers[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        numbers[i] = QByteArray(argv[i + 2]).toInt(&ok);
        if (!ok) return 2;
    }
    const QRect place(numbers[0], numbers[1], numbers[2], numbers[3]);

    QApplication app(argc, argv);
    // The name its sound is listed under in the desktop's sound settings.
    QApplication::setApplicationName(QStringLiteral("Glimmerword"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (!QFileInfo(fileName).isFile() || place.isEmpty()) return 1;

    FilmShow show(fileName, place, numbers[4]);
    QObject::connect(&show, &FilmShow::ready, [&show] { Say(film::kReady + (' ' + Number(qint64(show.WindowId())))); });
    QObject::connect(&show, &FilmShow::playing, [](const QRect& r) {
        Say(film::kPlaying + (' ' + Number(r.x()) + ' ' + Number(r.y()) + ' ' + Number(r.width()) + ' ' + Number(r.height())));
    });
    QObject::connect(&show, &FilmShow::ended, [&show] {
        Say(film::kEnded + (' ' + Number(show.Pictures()) + ' ' + Number(show.FirstPictureUs()) + ' ' +
                            Number(show.LastPictureUs()) + ' ' + Number(PeakKb())));
        QCoreApplication::exit(0);
    });
    QObject::connect(&show, &FilmShow::failed, [] { QCoreApplication::exit(1); });

    // The program's answers. The end of them means that the program has gone: so does the film.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::exit(3);
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line == film::kPlay) show.Start();
        }
    });
    return app.exec();
}
