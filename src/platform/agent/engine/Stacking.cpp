#include "platform/agent/engine/Stacking.h"
#include "platform/Platform.h"
#include "platform/agent/engine/CharacterWindow.h"
#include "platform/agent/engine/Desktop.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace agent::engine {
namespace {

QList<PictureWindow*>& FloatingWindows() {
    static QList<PictureWindow*> windows;
    return windows;
}

// Windows of other programs of ours kept below the characters, bottom first.
std::vector<quintptr>& ForeignWindows() {
    static std::vector<quintptr> windows;
    return windows;
}

// While none of the program's screens shows on the desktop, the windows of the engine are off the
// screen (unmapped behind Qt's back, so the program's own showing and hiding goes on meanwhile).
bool& OutOfSight() {
    static bool away = false;
    return away;
}

// A screen of the program: a top-level window of its own that is neither a window of the engine,
// nor one that must be read, nor an open menu, list or tooltip.
bool IsScreen(const QWidget* w) {
    return !qobject_cast<const PictureWindow*>(w) && !platform::IsMessageWindow(w) && w->windowType() != Qt::Popup &&
           w->windowType() != Qt::ToolTip;
}

// The screen shown last, while a window manager has not yet put it on the screen (it maps a
// window in its own time): what the engine shows meanwhile appears with it. One that has not come
// within half a second (the program minimized meanwhile) holds nothing up.
constexpr int kComingAtMostMs = 500;
struct Arrival {
    QPointer<QWidget> screen;
    QElapsedTimer since;
};
Arrival& JustShown() {
    static Arrival arrival;
    return arrival;
}

bool ScreenComing() {
    Arrival& a = JustShown();
    const QWidget* w = a.screen.data();
    if (!w) return false;
    if (!w->isVisible() || !w->windowHandle() || w->windowHandle()->isExposed() || a.since.hasExpired(kComingAtMostMs)) {
        a.screen.clear();
        return false;
    }
    return true;
}

// A window of the engine shown while it had to stay off the screen, and still off it.
bool AnyHeldBack() {
    for (PictureWindow* f : FloatingWindows())
        if (f->isVisible() && f->OffScreen()) return true;
    return false;
}

// Where the windows of the engine must lie, given the stack of the root's windows (bottom first):
// just above 'above', just below 'below', or on top of everything when neither is set.
struct Placement {
    quintptr above = 0;
    quintptr below = 0;
};

// The windows of 'ours' lie in their order, next to each other, where the placement wants them.
bool InPlace(const std::vector<quintptr>& stack, const std::vector<quintptr>& ours, const Placement& p) {
    qsizetype first = 0;
    if (p.above || p.below) {
        const quintptr sibling = p.above ? p.above : p.below;
        const auto at = std::find(stack.begin(), stack.end(), sibling);
        if (at == stack.end()) return false;
        first = p.above ? (at - stack.begin()) + 1 : (at - stack.begin()) - qsizetype(ours.size());
    } else {
        first = qsizetype(stack.size()) - qsizetype(ours.size());
    }
    if (first < 0 || first + qsizetype(ours.size()) > qsizetype(stack.size())) return false;
    return std::equal(ours.begin(), ours.end(), stack.begin() + first);
}

// Nothing but the program decides the order of windows the window manager does not manage, and a
// window shown later covers them. So whenever one of the program's windows appears, goes,
// becomes active or is clicked (a window manager raises it), whenever the window manager changes
// the order of its windows, the current workspace or a window's state, and whenever the stack of
// windows changes, whoever changed it (some window managers raise a frame and say nothing), the
// order is looked at again: the windows that must be read are raised where one of ours came or
// went, and the characters and balloons go directly above the top-most screen of the program,
// below whatever lies above it: the windows that must be read, and another program's window
// brought to the front. They are moved only when they are not there already, so that nobody who
// answers a change of the stack (a window manager, a pager) is answered back. While no screen of
// the program shows (all minimized, or on another workspace), they are off the screen.
class Keeper : public QObject {
public:
    Keeper() {
        // A window manager answers a raise or a new window in its own time: look again then.
        late_.setSingleShot(true);
        late_.setInterval(250);
        connect(&late_, &QTimer::timeout, this, [this] { Restack(true); });
        // What waits for a screen to come waits no longer than this.
        coming_.setSingleShot(true);
        coming_.setInterval(kComingAtMostMs + 20);
        connect(&coming_, &QTimer::timeout, this, [this] { Schedule(false); });
        restacks_.start();
        if (DesktopWatch* watch = DesktopWatch::Instance()) {
            // A window manager frames a window shown and maps it later: its frame must lie above
            // the characters too.
            connect(watch, &DesktopWatch::windowMapped, this, [this](quintptr window) {
                if (!IsOurs(window)) Schedule(true);
            });
            connect(watch, &DesktopWatch::desktopChanged, this, [this] { Schedule(false); });
            connect(watch, &DesktopWatch::rootWindowChanged, this, [this](quintptr window, quintptr below, bool configured) {
                // One of ours moved or changed its size (a glide, a new frame): the stack is as it was.
                if (configured && IsOurs(window)) {
                    const auto [at, added] = below_.try_emplace(window, below);
                    if (!added && at->second == below) return;
                    at->second = below;
                }
                Schedule(false);
            });
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        // A screen has come onto the screen: the windows shown meanwhile appear with it.
        if (t == QEvent::Expose && !OutOfSight() && AnyHeldBack()) Schedule(false);
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (t == QEvent::Show || t == QEvent::Hide || t == QEvent::WindowActivate) {
            if (!w->isWindow()) return false;
            // With a window manager, what must be read shares the "above" layer, over every
            // screen. Set before the window is mapped.
            if (t == QEvent::Show && platform::IsMessageWindow(w)) KeepInAboveLayer(w);
            if (t == QEvent::Show && IsScreen(w)) {
                JustShown().screen = w;
                JustShown().since.start();
                coming_.start();
            }
            Schedule(true);
        } else if (t == QEvent::MouseButtonPress && !qobject_cast<PictureWindow*>(w->window())) {
            Schedule(true);
        }
        return false;
    }

    // 'raiseReading': the windows that must be read are raised too.
    void Schedule(bool raiseReading) {
        raiseReading_ = raiseReading_ || raiseReading;
        if (!pending_) {
            pending_ = true;
            // Something that moves windows for every window moved (a window manager keeping a
            // frame on top of all) is answered no more than a few times a second.
            const bool busy = recent_ >= kRestacksAtOnce && !restacks_.hasExpired(kCalmMs);
            QTimer::singleShot(busy ? kCalmMs : 0, this, [this] { Restack(false); });
        }
        if (raiseReading && !late_.isActive()) late_.start();
    }

    void Restack(bool raiseReading) {
        raiseReading = raiseReading || raiseReading_;
        pending_ = false;
        raiseReading_ = false;
        std::vector<QWidget*> reading, screens;
        QWidget* last = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            if (IsScreen(w)) {
                screens.push_back(w);
                continue;
            }
            if (!platform::IsMessageWindow(w)) continue;
            reading.push_back(w);
            if (!raiseReading) continue;
            // The active one (a modal box over a help window) ends on top.
            if (w->isActiveWindow() || w == QApplication::activeModalWidget()) last = w;
            else w->raise();
        }
        if (last) last->raise();
        // The frames of the screens that show, and of the windows that must be read.
        std::vector<quintptr> shown, read;
        for (QWidget* w : screens)
            if (ShownOnDesktop(w)) shown.push_back(TopLevelOf(w));
        for (QWidget* w : reading) read.push_back(TopLevelOf(w));
        const bool away = !screens.empty() && shown.empty();
        // Taken off before anything is placed, put back once all is in place.
        if (away) SetOnDesktop(false);
        const std::vector<quintptr> stack = RootStack();
        auto in = [](const std::vector<quintptr>& set, quintptr w) { return std::find(set.begin(), set.end(), w) != set.end(); };
        // Those that are there (another program's window may have gone). Hidden ones too: shown
        // later, they appear in their place.
        std::vector<quintptr> ours;
        for (quintptr w : ForeignWindows())
            if (in(stack, w)) ours.push_back(w);
        for (bool balloons : {false, true})
            for (PictureWindow* f : FloatingWindows())
                if (f->IsBalloon() == balloons) ours.push_back(f->winId());
        bool moved = false;
        if (!away && !ours.empty()) {
            Placement wanted;
            quintptr top = 0, lowest = 0;
            bool readUnderScreen = false;  // for a moment, before a window manager has raised it
            for (quintptr w : stack) {
                if (in(shown, w)) {
                    top = w;
                    readUnderScreen = lowest != 0;
                } else if (!lowest && in(read, w)) {
                    lowest = w;
                }
            }
            // What must be read stays above them in any case.
            if (top && !readUnderScreen) wanted.above = top;
            else if (lowest) wanted.below = lowest;
            if (!InPlace(stack, ours, wanted)) {
                moved = true;
                Restacked();
                if (wanted.above) PlaceAbove(ours, wanted.above);
                else if (wanted.below) PlaceBelow(ours, wanted.below);
                else Raise(ours);
            }
        }
        if (!away) SetOnDesktop(true);
        // An open menu, list or tooltip of a screen stays on top of everything while it is open.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || (w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) || qobject_cast<PictureWindow*>(w))
                continue;
            const auto at = std::find(stack.begin(), stack.end(), TopLevelOf(w));
            const bool onTop = at != stack.end() && std::none_of(at, stack.end(), [&](quintptr o) { return in(ours, o); });
            if (moved || !onTop) w->raise();
        }
    }

private:
    // Those shown while a screen is on its way wait for it.
    static void SetOnDesktop(bool shown) {
        OutOfSight() = !shown;
        if (shown && ScreenComing()) return;
        for (PictureWindow* f : FloatingWindows()) f->ShowOnDesktop(shown);
    }

    static bool IsOurs(quintptr window) {
        for (PictureWindow* f : FloatingWindows())
            if (f->internalWinId() == window) return true;
        return false;
    }

    // Counts the restacks of the last moments.
    void Restacked() {
        if (restacks_.hasExpired(kCalmMs)) {
            restacks_.start();
            recent_ = 0;
        }
        ++recent_;
    }

    static constexpr int kRestacksAtOnce = 10;
    static constexpr int kCalmMs = 200;
    bool pending_ = false;
    bool raiseReading_ = false;
    QTimer late_;
    QTimer coming_;
    QElapsedTimer restacks_;
    int recent_ = 0;
    std::unordered_map<quintptr, quintptr> below_;  // the sibling below each of ours, as last heard
};

QPointer<Keeper>& TheKeeper() {
    static QPointer<Keeper> keeper;
    return keeper;
}

// The keeper of the order, made when the first window needs it; none on platforms without
// stacking (offscreen), which have nothing to keep.
Keeper* StartKeeper() {
    if (TheKeeper() || !qApp || QGuiApplication::platformName() == QLatin1String("offscreen")) return TheKeeper();
    TheKeeper() = new Keeper;
    TheKeeper()->setParent(qApp);
    qApp->installEventFilter(TheKeeper());
    return TheKeeper();
}

}  // namespace

void KeepStacked(PictureWindow* window) {
    FloatingWindows().append(window);
    // Placed while hidden, so that it appears in its place.
    if (Keeper* keeper = StartKeeper()) keeper->Schedule(false);
}

void StopStacking(PictureWindow* window) { FloatingWindows().removeAll(window); }

bool KeepOffScreen() { return OutOfSight() || ScreenComing(); }

void KeepBelowCharacters(quintptr window) {
    if (!window || std::find(ForeignWindows().begin(), ForeignWindows().end(), window) != ForeignWindows().end()) return;
    ForeignWindows().push_back(window);
    if (Keeper* keeper = StartKeeper()) {
        keeper->Restack(true);
        // In its place before its program goes on to show it.
        WaitForDisplay();
    }
}

void StopKeepingBelowCharacters(quintptr window) {
    auto& windows = ForeignWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

}  // namespace agent::engine
