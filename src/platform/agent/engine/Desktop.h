#pragma once
// What the character windows need to know about the desktop they appear on.

class QImage;
class QPoint;
class QRect;
class QWidget;

namespace agent::engine {

// A compositing manager runs, so translucent windows blend with what is beneath them. Without
// one (plain X servers, Xvfb) transparent pixels show black and windows must be shaped.
bool CompositorActive();

// The platform can shape windows (offscreen and minimal platforms cannot).
bool PlatformShapesWindows();

// Holds back every other program's requests to the display while it lives (X11 only), so that
// changes made meanwhile, such as a window's outline and its picture, reach the screen together.
// Keep it short: the whole desktop waits.
class DisplayHold {
public:
    DisplayHold();
    ~DisplayHold();
    DisplayHold(const DisplayHold&) = delete;
    DisplayHold& operator=(const DisplayHold&) = delete;

private:
    void* display_ = nullptr;
};

// Puts pictures straight into one of our windows on the X server, where the window takes 32-bit
// pixels in the layout of premultiplied ARGB32 images: nothing is painted or converted on our side
// and nothing waits for the server. Not Ready elsewhere (other platforms, other pixel layouts).
class WindowPixels {
public:
    explicit WindowPixels(QWidget* window);
    ~WindowPixels();
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    bool Ready() const { return gc_ != nullptr; }
    // Shows 'area' of the window (window coordinates) from image, whose top left sits at 'at';
    // where the image does not reach, the area becomes clear.
    void Put(const QImage& image, QPoint at, const QRect& area);

private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
    void* gc_ = nullptr;
    int depth_ = 0;
};

// Makes a window of ours the kind that stays out of the task bar and the pager. Call it before
// the window is first shown.
void KeepOutOfTaskbar(QWidget* window);

}  // namespace agent::engine
