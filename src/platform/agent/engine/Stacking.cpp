#include "platform/agent/engine/Stacking.h"
#include "platform/Platform.h"
#include "platform/agent/engine/CharacterWindow.h"
#include "platform/agent/engine/Desktop.h"
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <algorithm>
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

// Nothing but the program decides the order of windows the window manager does not manage, and a
// window shown later covers them. So whenever one of the program's windows appears, goes,
// becomes active or is clicked (a window manager raises it), the order is made again: the
// windows that must be read are raised, and the characters and balloons go just below the
// lowest of them, or on top of everything when none is open.
class Keeper : public QObject {
public:
    Keeper() {
        // A window manager answers a raise or a new window in its own time: look again then.
        late_.setSingleShot(true);
        late_.setInterval(250);
        connect(&late_, &QTimer::timeout, this, [this] { Restack(); });
        if (DesktopWatch* watch = DesktopWatch::Instance())
            // A window manager frames a window shown and maps it later: its frame must lie above
            // the characters too.
            connect(watch, &DesktopWatch::windowMapped, this, [this](quintptr window) {
                for (PictureWindow* f : FloatingWindows())
                    if (f->internalWinId() == window) return;
                Schedule();
            });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType()) return false;
        const QEvent::Type t = event->type();
        auto* w = static_cast<QWidget*>(watched);
        if (t == QEvent::Show || t == QEvent::Hide || t == QEvent::WindowActivate) {
            if (!w->isWindow()) return false;
            // With a window manager, what must be read shares the "above" layer, over every
            // screen. Set before the window is mapped.
            if (t == QEvent::Show && platform::IsMessageWindow(w)) KeepInAboveLayer(w);
            Schedule();
        } else if (t == QEvent::MouseButtonPress && !qobject_cast<PictureWindow*>(w->window())) {
            Schedule();
        }
        return false;
    }

    void Schedule() {
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] { Restack(); });
        }
        if (!late_.isActive()) late_.start();
    }

    void Restack() {
        pending_ = false;
        std::vector<QWidget*> floating;
        for (bool balloons : {false, true})
            for (PictureWindow* f : FloatingWindows())
                if (f->isVisible() && f->IsBalloon() == balloons) floating.push_back(f);
        QWidget* last = nullptr;
        std::vector<QWidget*> reading;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !platform::IsMessageWindow(w)) continue;
            reading.push_back(w);
            // The active one (a modal box over a help window) ends on top.
            if (w->isActiveWindow() || w == QApplication::activeModalWidget()) last = w;
            else w->raise();
        }
        if (last) last->raise();
        const std::vector<quintptr>& foreign = ForeignWindows();
        if (floating.empty() && foreign.empty()) return;
        quintptr lowest = 0;
        if (!reading.empty()) {
            // The lowest of the frames that hold them, in the order the X server keeps.
            std::vector<quintptr> frames;
            for (QWidget* w : reading) frames.push_back(TopLevelOf(w));
            lowest = LowestOf(frames);
        }
        if (lowest) {
            std::vector<quintptr> below = foreign;
            for (QWidget* f : floating) below.push_back(f->winId());
            PlaceBelow(below, lowest);
        } else {
            Raise(foreign);
            for (QWidget* f : floating) f->raise();
        }
        // An open menu, list or tooltip of a screen stays on top of everything while it is open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) && !qobject_cast<PictureWindow*>(w))
                w->raise();
    }

private:
    bool pending_ = false;
    QTimer late_;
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
    StartKeeper();
}

void StopStacking(PictureWindow* window) { FloatingWindows().removeAll(window); }

void KeepBelowCharacters(quintptr window) {
    if (!window || std::find(ForeignWindows().begin(), ForeignWindows().end(), window) != ForeignWindows().end()) return;
    ForeignWindows().push_back(window);
    if (Keeper* keeper = StartKeeper()) {
        keeper->Restack();
        // In its place before its program goes on to show it.
        WaitForDisplay();
    }
}

void StopKeepingBelowCharacters(quintptr window) {
    auto& windows = ForeignWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
}

}  // namespace agent::engine
