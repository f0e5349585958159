#include "XServer.h"
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <X11/Xlib.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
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

pid_t StartOpenboxOn(const QByteArray& display) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // It ends with whoever started it, even one that is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        setenv("DISPLAY", display.constData(), 1);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
        _exit(127);
    }
    // A window manager announces itself on the root window once it runs, but a window mapped
    // while it is still starting may be lost: it manages windows once it frames one of a probe's.
    bool up = false, ended = false;
    if (Display* dpy = XOpenDisplay(display.constData())) {
        const Window probe = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 1, 1, 0, 0, 0);
        for (int i = 0; i < 100 && !up && !ended; ++i) {
            // Mapped again now and then, should the window manager have missed it.
            if (i % 20 == 0) {
                XUnmapWindow(dpy, probe);
                XMapWindow(dpy, probe);
                XSync(dpy, False);
            }
            Window root = 0, parent = 0, *children = nullptr;
            unsigned int n = 0;
            up = XQueryTree(dpy, probe, &root, &parent, &children, &n) && parent != root;
            if (children) XFree(children);
            ended = !up && waitpid(pid, nullptr, WNOHANG) == pid;
            if (!up && !ended) usleep(50000);
        }
        XDestroyWindow(dpy, probe);
        XCloseDisplay(dpy);
    }
    if (up) return pid;
    if (!ended) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return -1;
}

bool XServer::StartOpenbox() {
    if (openbox_ > 0) return true;
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() || !Running()) {
        problem_ = QStringLiteral("Openbox is not installed; scripts/setup installs it");
        return false;
    }
    openbox_ = StartOpenboxOn(display_);
    if (openbox_ > 0) return true;
    problem_ = QStringLiteral("Openbox did not start");
    return false;
}

void XServer::StopOpenbox() {
    if (openbox_ <= 0) return;
    kill(openbox_, SIGTERM);
    waitpid(openbox_, nullptr, 0);
    openbox_ = -1;
}

void XServer::Stop() {
    StopOpenbox();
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
