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

PictureWindow::PictureWindow() : QWidget(nullptr) { PrepareFloatingWindow(this); }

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
