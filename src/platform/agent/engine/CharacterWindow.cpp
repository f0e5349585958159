#include "platform/agent/engine/CharacterWindow.h"
#include "platform/agent/engine/Desktop.h"
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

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
}

PictureWindow::~PictureWindow() { FloatingWindows().removeAll(this); }

void PictureWindow::SetPicture(const QImage& image, const QRegion& shape) {
    image_ = image;
    if (image.size() != size()) resize(image.size());
    // Setting a shape costs a round trip to the display: only when it changes.
    if (shape_ != shape) {
        shape_ = shape;
        if (PlatformShapesWindows()) setMask(shape_);
    }
    update();
}

void PictureWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
}

CharacterWindow::CharacterWindow(const QString& name) {
    setObjectName(name);
    setWindowTitle(name);
    setCursor(Qt::OpenHandCursor);
}

void CharacterWindow::ShowFrame(uint64_t key, const FrameRenderer::Frame& frame) {
    if (key == key_ && frame.image.size() == Image().size()) return;
    key_ = key;
    SetPicture(frame.image, frame.shape);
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
    move(e->globalPosition().toPoint() - grab_);
    emit dragged();
}

void CharacterWindow::mouseReleaseEvent(QMouseEvent* e) {
    if (!dragging_ || e->button() != Qt::LeftButton) return;
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    emit dragFinished();
}

}  // namespace agent::engine
