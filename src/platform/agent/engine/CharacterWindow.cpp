#include "platform/agent/engine/CharacterWindow.h"
#include "platform/agent/engine/Desktop.h"
#include "platform/agent/engine/Stacking.h"
#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QExposeEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <memory>

namespace agent::engine {

namespace {

// Where a window dragged to 'to' stops so that 'head' (window coordinates) stays in 'area'; where
// the area is smaller than the head, its top left wins.
QPoint KeepWithin(QPoint to, const QRect& head, const QRect& area) {
    auto keep = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
    return QPoint(keep(to.x(), area.left() - head.left(), area.right() - head.right()),
                  keep(to.y(), area.top() - head.top(), area.bottom() - head.bottom()));
}

}  // namespace

void PrepareFloatingWindow(QWidget* w) {
    // Not managed by a window manager: one would frame the window, and a frame takes each new
    // outline later than the window's picture changes. The program keeps their order itself.
    w->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                      Qt::NoDropShadowWindowHint | Qt::X11BypassWindowManagerHint);
    // The screens rely on these windows never becoming the active window.
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    w->setAttribute(Qt::WA_TranslucentBackground);
    w->setAttribute(Qt::WA_NoSystemBackground);
    w->setFocusPolicy(Qt::NoFocus);
    KeepOutOfTaskbar(w);
}

PictureWindow::PictureWindow(bool balloon) : QWidget(nullptr), balloon_(balloon) {
    PrepareFloatingWindow(this);
    KeepStacked(this);
    if (DesktopWatch* watch = DesktopWatch::Instance()) {
        translucent_ = watch->Compositor();
        connect(watch, &DesktopWatch::compositorChanged, this, &PictureWindow::SetTranslucent);
    } else {
        translucent_ = CompositorActive();
    }
}

PictureWindow::~PictureWindow() { StopStacking(this); }

void PictureWindow::SetTranslucent(bool translucent) {
    if (translucent == translucent_) return;
    translucent_ = translucent;
    if (!PlatformShapesWindows()) return;
    // Blended, the window is whole and only the pointer keeps to the outline; shaped, the outline
    // cuts the picture and the pointer follows it.
    DisplayHold hold;
    if (translucent_) {
        clearMask();
        SetInputShape(this, shape_);
    } else {
        setMask(shape_);
        SetInputShape(this, QRegion(rect()));
    }
    if (isVisible()) PaintNow(rect());
}

std::vector<PictureWindow::Change> PictureWindow::ChangeSteps(const QRegion& from, const QRegion& to, bool translucent) {
    if (from == to) return {{Step::Paint, {}}};
    if (translucent) return {{Step::Reach, to}, {Step::Paint, {}}};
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

WindowPixels* PictureWindow::Pixels() {
    if (!pixels_ && windowHandle()) {
        pixels_ = std::make_unique<WindowPixels>(this);
        if (pixels_->Ready()) windowHandle()->installEventFilter(this);
    }
    // Pictures the display does not take as they are go through the platform.
    const bool direct = pixels_ && pixels_->Ready() && image_.format() == QImage::Format_ARGB32_Premultiplied && devicePixelRatio() == 1;
    return direct ? pixels_.get() : nullptr;
}

void PictureWindow::PaintNow(const QRect& area) {
    if (area.isEmpty()) return;
    ++repaints_;
    // Until the window has been shown once, the platform paints.
    WindowPixels* pixels = painted_ ? Pixels() : nullptr;
    if (!pixels) {
        repaint(area);
        return;
    }
    // A compositor paints again what changed in a window, from the window's pixels as they are
    // when it gets round to it: had only a part changed, a picture sent meanwhile would show in
    // that part only, beside the one before. So there every picture fills the whole window, in
    // one request.
    if (translucent_) pixels->PutAtOnce(image_, at_, rect());
    else pixels->Put(image_, at_, area);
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
    if (!isVisible() || offScreen_) {
        // Painted when it is shown; setting an outline costs a round trip, so only on a change.
        if (shape_ != from) {
            if (translucent_) SetInputShape(this, shape_);
            else setMask(shape_);
        }
        return;
    }
    if (changed.isEmpty() && shape_ == from) return;
    // Painting at once rather than later from the event loop keeps each outline with its picture.
    // A compositor needs no hold: it blends the whole window, so only the picture shows, and the
    // picture changes in one request.
    DisplayHold hold(shape_ != from && !translucent_);
    for (const Change& c : ChangeSteps(from, shape_, translucent_)) {
        switch (c.step) {
        case Step::Outline: setMask(c.region); break;
        case Step::Reach: SetInputShape(this, c.region); break;
        case Step::Paint: PaintNow(changed); break;
        case Step::Uncover: RepaintBeneath(c.region.translated(pos())); break;
        }
    }
}

void PictureWindow::MoveTo(QPoint to) {
    const QPoint from = pos();
    if (to == from) return;
    if (!isVisible() || offScreen_ || translucent_ || !PlatformShapesWindows()) {
        move(to);
        return;
    }
    DisplayHold hold;
    move(to);
    RepaintBeneath(shape_.translated(from) - shape_.translated(to));
}

void PictureWindow::setVisible(bool visible) {
    const bool seen = isVisible() && !offScreen_;
    if (visible != isVisible()) {
        // Shown again, the platform paints the picture it then shows.
        painted_ = false;
        offScreen_ = false;
        if (visible) update();
    }
    if (visible && !isVisible() && PlatformShapesWindows()) {
        // The window appears with its picture: mapped and painted while the display is held, so
        // no one sees it before it holds the picture (it would be black, or what lay there).
        DisplayHold hold;
        QWidget::setVisible(true);
        offScreen_ = KeepOffScreen();
        if (offScreen_) SetMapped(this, false);
        else if (WindowPixels* pixels = Pixels()) pixels->Put(image_, at_, rect());
        return;
    }
    if (visible || !seen || translucent_ || !PlatformShapesWindows()) {
        QWidget::setVisible(visible);
        return;
    }
    DisplayHold hold;
    QWidget::setVisible(false);
    RepaintBeneath(shape_.translated(pos()));
}

void PictureWindow::ShowOnDesktop(bool shown) {
    if (!isVisible() || offScreen_ != shown || !PlatformShapesWindows()) return;
    offScreen_ = !shown;
    // Back with its picture, as when it is shown.
    DisplayHold hold;
    SetMapped(this, shown);
    if (!shown) return;
    if (WindowPixels* pixels = Pixels()) pixels->Put(image_, at_, rect());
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
    const QPoint pointer = e->globalPosition().toPoint();
    QPoint to = pointer - grab_;
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen) screen = this->screen();
    if (screen && !head_.isEmpty()) to = KeepWithin(to, head_, screen->availableGeometry());
    MoveTo(to);
    emit dragged();
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_ || e->button() != Qt::LeftButton) return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    emit dragFinished();
}

}  // namespace agent::engine
