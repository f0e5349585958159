#include "XServer.h"
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Started with a plain fork and exec rather than QProcess: it runs before the application object
// exists, and the thread sanitizer follows a plain fork.
XServer::XServer() {
    const QByteArray xvfb = QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
    if (xvfb.isEmpty()) {
        problem_ = QStringLiteral("Xvfb is not installed; scripts/setup installs it");
        return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        problem_ = QStringLiteral("no pipe for Xvfb");
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // Xvfb picks a free display itself and writes its number once it accepts clients.
        // Should the test die, its connection closes and the server ends with it (-terminate).
        close(fds[0]);
        const QByteArray fd = QByteArray::number(fds[1]);
        execl(xvfb.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
              "-terminate", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        problem_ = QStringLiteral("Xvfb could not be started");
        return;
    }
    QByteArray out;
    QElapsedTimer t;
    t.start();
    pollfd p{fds[0], POLLIN, 0};
    while (!out.contains('\n') && t.elapsed() < 15000 && poll(&p, 1, int(15000 - t.elapsed())) > 0) {
        char buf[64];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        out.append(buf, int(n));
    }
    close(fds[0]);
    if (!out.contains('\n')) {
        problem_ = QStringLiteral("Xvfb did not start");
        Stop();
        return;
    }
    display_ = ':' + out.trimmed();
}

XServer::~XServer() { Stop(); }

void XServer::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 250 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) QThread::msleep(20);
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

void XServer::Use() const {
    qputenv("DISPLAY", display_);
    qputenv("QT_QPA_PLATFORM", "xcb");
}
