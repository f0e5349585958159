#pragma once
// The window a character lives in: frameless, always on top, out of the task bar, never taking
// the focus from the screens, translucent or shaped to the character's outline, and draggable.

#include "platform/agent/engine/FrameRenderer.h"
#include <QImage>
#include <QPoint>
#include <QWidget>

namespace agent::engine {

// A floating window that shows one picture and takes the picture's outline as its shape.
class PictureWindow : public QWidget {
    Q_OBJECT
public:
    PictureWindow();
    ~PictureWindow() override;
    void SetPicture(const QImage& image, const QRegion& shape);
    const QImage& Image() const { return image_; }
    // The shape the window has (or would have, where the platform cannot shape windows).
    const QRegion& Shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
    QRegion shape_;
};

class CharacterWindow : public PictureWindow {
    Q_OBJECT
public:
    explicit CharacterWindow(const QString& name);

    // Shows a frame; the shape is set only when the frame changes.
    void ShowFrame(uint64_t key, const FrameRenderer::Frame& frame);
    bool Dragging() const { return dragging_; }

signals:
    void dragStarted();
    void dragged();
    void dragFinished();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    uint64_t key_ = ~uint64_t(0);
    bool dragging_ = false;
    QPoint grab_;
};

// Flags every window of the engine shares.
void PrepareFloatingWindow(QWidget* w);

}  // namespace agent::engine
