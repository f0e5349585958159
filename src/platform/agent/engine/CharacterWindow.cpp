#include "platform/agent/engine/CharacterWindow.h"
#include "platform/agent/engine/Desktop.h"
#include <QMouseEvent>
#include <QPainter>

namespace agent::engine {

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

CharacterWindow::CharacterWindow(const QString& name) : QWidget(nullptr) {
    setObjectName(name);
    setWindowTitle(name);
    PrepareFloatingWindow(this);
    setCursor(Qt::OpenHandCursor);
}

void CharacterWindow::ShowFrame(uint64_t key, const FrameRenderer::Frame& frame) {
    if (key == key_ && frame.image.size() == image_.size()) return;
    key_ = key;
    image_ = frame.image;
    if (frame.image.size() != size()) resize(frame.image.size());
    if (shape_ != frame.shape) {
        shape_ = frame.shape;
        if (PlatformShapesWindows()) setMask(shape_);
    }
    update();
}

void CharacterWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, image_);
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
