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

// Screens just shown, and since when.
constexpr int kComingAtMostMs = 500;
std::vector<std::pair<QPointer<QWidget>, QElapsedTimer>>& Arriving() {
    static std::vector<std::pair<QPointer<QWidget>, QElapsedTimer>> screens;
    return screens;
}

// A screen shown that is not on the screen yet: a window manager maps a window in its own time.
// One that has not come within half a second (the program minimized meanwhile) holds nothing up.
bool ScreenComing() {
    auto& screens = Arriving();
    screens.erase(std::remove_if(screens.begin(), screens.end(),
                                 [](const auto& s) {
                                     const QWidget* w = s.first.data();
                                     return !w || !w->isVisible() || !w->windowHandle() || w->windowHandle()->isExposed() ||
                                            s.second.hasExpired(kComingAtMostMs);
                                 }),
                  screens.end());
    return !screens.empty();
}

// A window of the engine shown while it had to stay off the screen, and still off it.
bool AnyHeldBack() {
    for (PictureWindow* f : FloatingWindows())
        if (f->isVisible() && f->OffScreen()) return true;
    return false;
}

// Nothing but the program decides the order of windows the window manager does not manage, and a
// window shown later covers them. So whenever one of the program's windows appears, goes,
// becomes active or is clicked (a window manager raises it), and whenever the window manager
// changes the order of its windows, the current workspace or a window's state, the order is made
// again: the windows that must be read are raised, and the characters and balloons go directly
// above the top-most screen of the program, below whatever lies above it: the windows that must
// be read, and another program's window brought to the front. While no screen of the program
// shows (all minimized, or on another workspace), they are off the screen.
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
        if (DesktopWatch* watch = DesktopWatch::Instance()) {
            // A window manager frames a window shown and maps it later: its frame must lie above
            // the characters too.
            connect(watch, &DesktopWatch::windowMapped, this, [this](quintptr window) {
                for (PictureWindow* f : FloatingWindows())
                    if (f->internalWinId() == window) return;
                Schedule(true);
            });
            // What the window manager did needs no answer of it: the windows it manages are left
            // where it put them, so that nothing answers back and forth.
            connect(watch, &DesktopWatch::desktopChanged, this, [this] { Schedule(false); });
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
                QElapsedTimer since;
                since.start();
                Arriving().emplace_back(w, since);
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
            QTimer::singleShot(0, this, [this] { Restack(false); });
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
        std::vector<quintptr> ours = ForeignWindows();
        // Hidden ones too: shown later, they appear in their place.
        for (bool balloons : {false, true})
            for (PictureWindow* f : FloatingWindows())
                if (f->IsBalloon() == balloons) ours.push_back(f->winId());
        if (!away && !ours.empty()) {
            std::vector<quintptr> all = shown;
            all.insert(all.end(), read.begin(), read.end());
            const std::vector<quintptr> order = InStackingOrder(all);
            auto in = [](const std::vector<quintptr>& set, quintptr w) { return std::find(set.begin(), set.end(), w) != set.end(); };
            quintptr top = 0, lowest = 0;
            bool readUnderScreen = false;  // for a moment, before a window manager has raised it
            for (quintptr w : order) {
                if (in(shown, w)) {
                    top = w;
                    readUnderScreen = lowest != 0;
                } else if (!lowest && in(read, w)) {
                    lowest = w;
                }
            }
            // What must be read stays above them in any case.
            if (top && !readUnderScreen) PlaceAbove(ours, top);
            else if (lowest) PlaceBelow(ours, lowest);
            else Raise(ours);
        }
        if (!away) SetOnDesktop(true);
        // An open menu, list or tooltip of a screen stays on top of everything while it is open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) && !qobject_cast<PictureWindow*>(w))
                w->raise();
    }

private:
    // Those shown while a screen is on its way wait for it.
    static void SetOnDesktop(bool shown) {
        OutOfSight() = !shown;
        if (shown && ScreenComing()) return;
        for (PictureWindow* f : FloatingWindows()) f->ShowOnDesktop(shown);
    }

    bool pending_ = false;
    bool raiseReading_ = false;
    QTimer late_;
    QTimer coming_;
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
