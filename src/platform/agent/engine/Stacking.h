#pragma once
// Where the characters and their balloons lie among the program's windows. They are windows the
// window manager does not manage (it would put them in frames whose outline lags behind the
// character's), so the program stacks them itself: directly above its top-most screen (so another
// program brought to the front covers them as it covers the screens), balloons above every
// character, and below every window that asks or tells the user something for as long as one is
// open. While none of the program's screens shows on the desktop (all minimized, or on another
// workspace), they are off the screen, and they come back where they were when one shows again.
// One shown while the screen that shows it is not on the screen yet appears with that screen.

#include <QtGlobal>

class QWidget;

namespace agent::engine {

class PictureWindow;

// Starts keeping the order for a window of the engine (characters first, balloons above them),
// and stops when it is destroyed.
void KeepStacked(PictureWindow* window);
void StopStacking(PictureWindow* window);

// A window of the engine shown now stays off the screen for a while: none of the program's
// screens shows on the desktop (it comes when one does), or a screen just shown is not on the
// screen yet (it comes with that screen, never over the one that goes).
bool KeepOffScreen();

// Keeps a window of another program of ours (the film's) among the program's windows: above its
// screens and below the characters, so below every window that must be read too. It is placed at
// once, also before it first shows (when it shows it keeps its place), and again whenever the
// order is made again, until StopKeepingBelowCharacters.
void KeepBelowCharacters(quintptr window);
void StopKeepingBelowCharacters(quintptr window);

}  // namespace agent::engine
