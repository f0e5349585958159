#include "XServer.h"
#include <QElapsedTimer>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

XServer::XServer() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        problem_ = QStringLiteral("Xvfb is not installed; scripts/setup installs it");
        return;
    }
    // Should the test die, the server goes with it.
    server_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // Xvfb picks a free display itself and writes its number once it accepts clients.
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                         QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QElapsedTimer t;
    t.start();
    QByteArray out;
    while (!out.contains('\n') && t.elapsed() < 15000 && server_.waitForReadyRead(int(15000 - t.elapsed())))
        out += server_.readAllStandardOutput();
    const QByteArray number = out.trimmed();
    if (number.isEmpty() || server_.state() != QProcess::Running) {
        problem_ = QStringLiteral("Xvfb did not start: %1").arg(QString::fromLocal8Bit(server_.readAllStandardError()).trimmed());
        server_.kill();
        server_.waitForFinished(3000);
        return;
    }
    display_ = ':' + number;
}

XServer::~XServer() {
    if (server_.state() == QProcess::NotRunning) return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(3000);
    }
}

void XServer::Use() const {
    qputenv("DISPLAY", display_);
    qputenv("QT_QPA_PLATFORM", "xcb");
}
