#pragma once
// The window a character lives in: frameless, always on top, out of the task bar, never taking
// the focus from the screens, translucent or shaped to the character's outline, and draggable.

#include "platform/agent/engine/Desktop.h"
#include "platform/agent/engine/FrameRenderer.h"
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <vector>

namespace agent::engine {

// A floating window that shows one picture and takes the picture's outline as its shape.
class PictureWindow : public QWidget {
    Q_OBJECT
public:
    explicit PictureWindow(bool balloon = false);
    ~PictureWindow() override;
    // Balloons lie above every character.
    bool IsBalloon() const { return balloon_; }
    // Blended by a compositor (translucent), or cut to its outline where none runs; follows the
    // compositor as it starts and stops.
    bool Translucent() const { return translucent_; }
    void SetTranslucent(bool translucent);
    // Shows image with its top left at 'at' in a window of 'size' (the image's size when empty),
    // outlined by shape. Outline and picture change together: the screen never shows the new
    // outline around the old picture or the other way round.
    void SetPicture(const QImage& image, const QRegion& shape, QPoint at = QPoint(), QSize size = QSize());
    // Moves the window; where no compositor runs, our windows beneath are painted at once where
    // it was, so the place it left never keeps its picture.
    void MoveTo(QPoint to);
    // Hiding paints our windows beneath at once, for the same reason. Shown while it must keep off
    // the screen (KeepOffScreen), it is not mapped until ShowOnDesktop.
    void setVisible(bool visible) override;
    // Takes a shown window off the screen while the program is out of sight, and puts it back
    // with the picture it shows now; for Qt and the program it stays shown meanwhile.
    void ShowOnDesktop(bool shown);
    // Shown, but kept off the screen.
    bool OffScreen() const { return offScreen_; }
    const QImage& Image() const { return image_; }
    // How many times a new picture has been sent to the screen (a picture that looks the same
    // as the one shown is not sent again).
    int Repaints() const { return repaints_; }
    // The smallest rectangle (window coordinates) outside which two pictures, each placed with
    // its top left at the given point on a clear window, look the same; empty when they do.
    static QRect ChangedArea(const QImage& a, QPoint atA, const QImage& b, QPoint atB);
    // The shape the window has (or would have, where the platform cannot shape windows).
    const QRegion& Shape() const { return shape_; }

    // The order in which a visible window changes from one outline to the next.
    enum class Step {
        Outline,  // the window takes 'region' as its outline
        Reach,    // the pointer reaches the window within 'region' only (the picture is not cut)
        Paint,    // the new picture is painted
        Uncover,  // our own windows beneath 'region' (pixels the window gave up) are painted
    };
    struct Change {
        Step step;
        QRegion region;
    };
    // Where transparent pixels show nothing (a compositor blends the window), the window is never
    // cut: only where the pointer reaches it follows the new outline, and the new picture is
    // painted (a compositor that learns of an outline later than of the picture would otherwise
    // cut the picture with an old outline). Where transparent pixels show black, the outline must
    // never take in pixels the picture leaves out, and the display shows what the window gave up
    // as it last was, so all happens while the display is held: the new outline, the new picture,
    // and the windows beneath repainted where the old picture was.
    static std::vector<Change> ChangeSteps(const QRegion& from, const QRegion& to, bool translucent);

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the picture in an area of the window now.
    void PaintNow(const QRect& area);
    // What puts pictures straight into the window; nullptr where the platform must paint.
    WindowPixels* Pixels();
    // Shows our other windows again within a region of the screen.
    void RepaintBeneath(const QRegion& onScreen);

    QImage image_;
    QPoint at_;
    QRegion shape_;
    bool translucent_ = false;
    int repaints_ = 0;
    bool balloon_ = false;
    std::unique_ptr<WindowPixels> pixels_;  // made when first painted on screen
    bool painted_ = false;  // the platform has shown the window since it was last hidden
    bool offScreen_ = false;
};

class CharacterWindow : public PictureWindow {
    Q_OBJECT
public:
    explicit CharacterWindow(const QString& name);

    // Shows a frame of a window of 'size'; nothing happens when it is the frame shown, and
    // nothing is painted when it looks the same.
    void ShowFrame(uint64_t key, const FrameRenderer::Frame& frame, QSize size);
    // The next ShowFrame shows its frame even when it is the one shown (drawn anew).
    void ForgetFrame() {
        key_ = ~uint64_t(0);
        picture_ = 0;
    }
    bool Dragging() const { return dragging_; }
    // The part of the frame that holds the character's head (window coordinates): a drag stops
    // where it would leave the work area of the screen under the pointer.
    void SetHead(const QRect& head) { head_ = head; }
    // How many different frames the window has shown (for benchmarks).
    int FramesShown() const { return framesShown_; }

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
    uint64_t picture_ = 0;
    int framesShown_ = 0;
    bool dragging_ = false;
    QPoint grab_;
    QRect head_;
};

// Flags every window of the engine shares.
void PrepareFloatingWindow(QWidget* w);

}  // namespace agent::engine
