/*
 * Starts a program by its path and opens web pages through a replaceable opener, which falls back
 * to the desktop's URL handling and raises errNoBrowser when the page is not taken.
 */
#include "platform/Launch.h"
#include "runtime/RuntimeError.h"
#include <QDesktopServices>
#include <QProcess>

namespace platform {
namespace {

std::function<bool(const QUrl&)>& Opener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

}  // namespace

bool StartProgram(const QString& path) {
    if (path.isEmpty()) return false;
    return QProcess::startDetached(path, {});
}

void Browser::Navigate(const QString& url) {
    const QUrl page(url);
    // An empty opener means the default, so SetOpener with an empty function restores it.
    const bool opened = Opener() ? Opener()(page) : QDesktopServices::openUrl(page);
    if (!opened) rt::Raise(errNoBrowser, QStringLiteral("No web browser could be started to show ") + url);
}

void Browser::SetOpener(std::function<bool(const QUrl&)> opener) { Opener() = std::move(opener); }

}  // namespace platform
