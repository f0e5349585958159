#pragma once
// Where the characters and their balloons lie among the program's windows. They are windows the
// window manager does not manage (it would put them in frames whose outline lags behind the
// character's), so the program stacks them itself: above its screens, balloons above every
// character, and below every window that asks or tells the user something for as long as one
// is open.

class QWidget;

namespace agent::engine {

class PictureWindow;

// Starts keeping the order for a window of the engine (characters first, balloons above them),
// and stops when it is destroyed.
void KeepStacked(PictureWindow* window);
void StopStacking(PictureWindow* window);

}  // namespace agent::engine
