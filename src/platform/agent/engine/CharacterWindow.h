#pragma once
// The window a character lives in: frameless, always on top, out of the task bar, never taking
// the focus from the screens, translucent or shaped to the character's outline, and draggable.

#include "platform/agent/engine/FrameRenderer.h"
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace agent::engine {

class CharacterWindow : public QWidget {
    Q_OBJECT
public:
    explicit CharacterWindow(const QString& name);

    // Shows a frame; the shape is set only when the frame changes.
    void ShowFrame(uint64_t key, const FrameRenderer::Frame& frame);
    bool Dragging() const { return dragging_; }
    const QImage& Image() const { return image_; }
    // The shape the window has (or would have, where the platform cannot shape windows).
    const QRegion& Shape() const { return shape_; }

signals:
    void dragStarted();
    void dragged();
    void dragFinished();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QImage image_;
    uint64_t key_ = ~uint64_t(0);
    QRegion shape_;
    bool dragging_ = false;
    QPoint grab_;
};

// Flags every window of the engine shares.
void PrepareFloatingWindow(QWidget* w);

}  // namespace agent::engine
