#pragma once
// What the character windows need to know about the desktop they appear on.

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

// Makes a window of ours the kind that stays out of the task bar and the pager. Call it before
// the window is first shown.
void KeepOutOfTaskbar(QWidget* window);

// Asks the window manager to keep a window in the "above" layer with the characters, where the
// one shown later lies on top. Call it before the window is mapped.
void KeepInAboveLayer(QWidget* window);

}  // namespace agent::engine
