#include "platform/agent/engine/CharacterWindow.h"
#include "platform/agent/engine/Desktop.h"
#include <QApplication>
#include <QBackingStore>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QExposeEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstring>
#include <memory>

namespace agent::engine {
namespace {

QList<PictureWindow*>& FloatingWindows() {
    static QList<PictureWindow*> windows;
    return windows;
}

// Characters and balloons stay above the program's screens, but below its message boxes, input
// boxes, dialogs and help windows, which must be read. A window manager keeps "stay on top"
// windows above by itself; without one (a plain X server) every window shown later covers them.
// So whenever a window appears, goes or becomes active, the characters are raised, then every
// window they must not cover; once those close, the characters are on top again.
bool MustStayUncovered(const QWidget* w) {
    return qobject_cast<const QDialog*>(w) || w->objectName() == QLatin1String("HelpWindow");
}

class AboveKeeper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if ((t == QEvent::Show || t == QEvent::Hide || t == QEvent::WindowActivate) && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (!w->isWindow()) return false;
            // With a window manager the window it must not cover shares the characters' layer;
            // shown after them, it lies above. Set before the window is mapped.
            if (t == QEvent::Show && MustStayUncovered(w)) KeepInAboveLayer(w);
            if (!pending_) {
                pending_ = true;
                QTimer::singleShot(0, this, [this] { Restack(); });
            }
        }
        return false;
    }

private:
    void Restack() {
        pending_ = false;
        for (PictureWindow* f : FloatingWindows())
            if (f->isVisible()) f->raise();
        QWidget* last = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || !MustStayUncovered(w)) continue;
            // The active one (a modal box over a help window) ends on top.
            if (w->isActiveWindow() || w == QApplication::activeModalWidget()) last = w;
            else w->raise();
        }
        if (last) last->raise();
    }

    bool pending_ = false;
};

void WatchOtherWindows() {
    static QPointer<AboveKeeper> keeper;
    // Platforms without stacking (offscreen) have nothing to keep.
    if (keeper || !qApp || QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    keeper = new AboveKeeper;
    keeper->setParent(qApp);
    qApp->installEventFilter(keeper);
}

}  // namespace

void PrepareFloatingWindow(QWidget* w) {
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                      Qt::NoDropShadowWindowHint);
    // The screens rely on these windows never becoming the active window.
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setFocusPolicy(Qt::NoFocus);
    KeepOutOfTaskbar(w);
}

PictureWindow::PictureWindow() : QWidget(nullptr) {
    PrepareFloatingWindow(this);
    FloatingWindows().append(this);
    WatchOtherWindows();
    translucent_ = CompositorActive();
}

PictureWindow::~PictureWindow() { FloatingWindows().removeAll(this); }

std::vector<PictureWindow::Change> PictureWindow::ChangeSteps(const QRegion& from, const QRegion& to, bool translucent) {
    if (from == to) return {{Step::Paint, {}}};
    if (translucent) return {{Step::Outline, from | to}, {Step::Paint, {}}, {Step::Outline, to}};
    std::vector<Change> steps{{Step::Outline, to}, {Step::Paint, {}}};
    if (const QRegion uncovered = from - to; !uncovered.isEmpty()) steps.push_back({Step::Uncover, uncovered});
    return steps;
}

QRect PictureWindow::ChangedArea(const QImage& a, QPoint atA, const QImage& b, QPoint atB) {
    const QRect ra(atA, a.size()), rb(atB, b.size());
    if (a.depth() != 32 || b.depth() != 32 || a.format() != b.format()) return ra | rb;
    const QRect both = ra | rb;
    int left = both.right() + 1, right = both.left() - 1, top = both.bottom() + 1, bottom = both.top() - 1;
    // Pixels outside a picture are clear.
    auto row = [](const QImage& image, const QRect& r, int y) {
        return y >= r.top() && y <= r.bottom() ? reinterpret_cast<const quint32*>(image.constScanLine(y - r.top())) : nullptr;
    };
    auto pixel = [](const quint32* line, const QRect& r, int x) { return line && x >= r.left() && x <= r.right() ? line[x - r.left()] : 0u; };
    for (int y = both.top(); y <= both.bottom(); ++y) {
        const quint32* la = row(a, ra, y);
        const quint32* lb = row(b, rb, y);
        if (la && lb && ra.left() == rb.left() && ra.width() == rb.width() && std::memcmp(la, lb, size_t(ra.width()) * 4) == 0)
            continue;
        int x0 = both.left();
        while (x0 <= both.right() && pixel(la, ra, x0) == pixel(lb, rb, x0)) ++x0;
        if (x0 > both.right()) continue;
        int x1 = both.right();
        while (pixel(la, ra, x1) == pixel(lb, rb, x1)) --x1;
        left = std::min(left, x0);
        right = std::max(right, x1);
        top = std::min(top, y);
        bottom = y;
    }
    return top > bottom ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void PictureWindow::RepaintBeneath(const QRegion& onScreen) {
    // Our windows have no background for the display to fill in, so without this the pixels
    // the character left would keep its old picture until the event loop comes round.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this || !w->isVisible() || w->isMinimized()) continue;
        const QRegion part = onScreen.translated(-w->mapToGlobal(QPoint(0, 0))) & w->rect();
        if (part.isEmpty()) continue;
        if (auto* picture = qobject_cast<PictureWindow*>(w); picture && picture->painted_) {
            for (const QRect& r : part) picture->pixels_->Put(picture->image_, picture->at_, r);
            continue;
        }
        // What a screen last painted is still in its backing store: sending that again paints
        // nothing.
        QBackingStore* store = w->backingStore();
        QWindow* handle = w->windowHandle();
        if (store && handle && handle->isExposed() && store->size() == w->size())
            store->flush(part, handle);
        else
            w->repaint(part);
    }
}

void PictureWindow::PaintNow(const QRect& area) {
    if (area.isEmpty()) return;
    ++repaints_;
    if (!pixels_ && windowHandle()) {
        pixels_ = std::make_unique<WindowPixels>(this);
        if (pixels_->Ready()) windowHandle()->installEventFilter(this);
    }
    // Until the window has been shown once, and for pictures the display does not take as they
    // are, the platform paints.
    if (painted_ && pixels_->Ready() && image_.format() == QImage::Format_ARGB32_Premultiplied && devicePixelRatio() == 1)
        pixels_->Put(image_, at_, area);
    else
        repaint(area);
}

bool PictureWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose || watched != windowHandle() || !pixels_ || !pixels_->Ready()) return false;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
    QT_WARNING_POP
    // The first showing is the platform's to paint; after that the window paints what is
    // uncovered itself, from the picture it shows now (the platform's copy is older).
    if (exposed.isEmpty() || !painted_) {
        if (!exposed.isEmpty()) painted_ = true;
        return false;
    }
    DisplayHold send(false);
    for (const QRect& r : exposed) pixels_->Put(image_, at_, r);
    return true;
}

void PictureWindow::SetPicture(const QImage& image, const QRegion& shape, QPoint at, QSize size) {
    const QImage before = image_;
    const QPoint beforeAt = at_;
    image_ = image;
    at_ = at;
    const QSize windowSize = size.isEmpty() ? image.size() : size;
    const bool resized = windowSize != this->size();
    if (resized) resize(windowSize);
    const QRegion from = shape_;
    shape_ = shape;
    const QRect changed = resized ? rect() : ChangedArea(before, beforeAt, image_, at_);
    if (!PlatformShapesWindows()) {
        if (!changed.isEmpty()) {
            ++repaints_;
            update(changed);
        }
        return;
    }
    if (!isVisible()) {
        // Painted when it is shown; setting an outline costs a round trip, so only on a change.
        if (shape_ != from) setMask(shape_);
        return;
    }
    if (changed.isEmpty() && shape_ == from) return;
    // Painting at once rather than later from the event loop keeps each outline with its picture.
    // A compositor needs no hold: the order of the steps is enough there.
    DisplayHold hold(shape_ != from && !translucent_);
    for (const Change& c : ChangeSteps(from, shape_, translucent_)) {
        switch (c.step) {
        case Step::Outline: setMask(c.region); break;
        case Step::Paint: PaintNow(changed); break;
        case Step::Uncover: RepaintBeneath(c.region.translated(pos())); break;
        }
    }
}

void PictureWindow::MoveTo(QPoint to) {
    const QPoint from = pos();
    if (to == from) return;
    if (!isVisible() || translucent_ || !PlatformShapesWindows()) {
        move(to);
        return;
    }
    DisplayHold hold;
    move(to);
    RepaintBeneath(shape_.translated(from) - shape_.translated(to));
}

void PictureWindow::setVisible(bool visible) {
    if (visible != isVisible()) {
        // Shown again, the platform paints the picture it then shows.
        painted_ = false;
        if (visible) update();
    }
    if (visible || !isVisible() || translucent_ || !PlatformShapesWindows()) {
        QWidget::setVisible(visible);
        return;
    }
    DisplayHold hold;
    QWidget::setVisible(false);
    RepaintBeneath(shape_.translated(pos()));
}

void PictureWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Pixels the picture leaves out are cleared: a wider outline may show them for a moment.
    const QRect picture(at_, image_.size());
    if (picture != rect()) p.fillRect(rect(), Qt::transparent);
    p.drawImage(at_, image_);
}

CharacterWindow::CharacterWindow(const QString& name) {
    setObjectName(name);
    setWindowTitle(name);
    setCursor(Qt::OpenHandCursor);
}

void CharacterWindow::ShowFrame(uint64_t key, const FrameRenderer::Frame& frame, QSize size) {
    if (key == key_ && size == this->size()) return;
    key_ = key;
    ++framesShown_;
    if (frame.picture == picture_ && size == this->size()) return;
    picture_ = frame.picture;
    SetPicture(frame.image, frame.shape, frame.offset, size);
}

void CharacterWindow::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    grab_ = e->globalPosition().toPoint() - pos();
    setCursor(Qt::ClosedHandCursor);
    emit dragStarted();
}

void CharacterWindow::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    MoveTo(e->globalPosition().toPoint() - grab_);
    emit dragged();
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_ || e->button() != Qt::LeftButton) return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    emit dragFinished();
}

}  // namespace agent::engine
