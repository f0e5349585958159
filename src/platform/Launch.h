#pragma once
// Starting other programs: a program by its path, and the user's web browser on a page.

#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>

namespace platform {

// The error a browser that cannot be started raises.
constexpr int32_t errNoBrowser = 429;

// Starts the program at the path, on its own, with no arguments and no shell between, so the
// path cannot run anything else. False when it could not be started.
bool StartProgram(const QString& path);

// The browser object: shows a page in the user's web browser. Each object is one browser window.
class Browser {
public:
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // Opens the page; raises errNoBrowser when no browser could be started for it.
    void Navigate(const QString& url);

    // How pages are opened: the desktop's URL handling unless a test sets another ("nothing" puts
    // it back). The opener returns whether a browser took the page.
    static void SetOpener(std::function<bool(const QUrl&)> opener);

private:
    bool visible_ = false;
};

}  // namespace platform
