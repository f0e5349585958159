#pragma once

class QWidget;

namespace platform {

// Font substitutions for the typefaces the screens name, available on Debian:
// Comic Sans MS -> Comic Neue, MS Sans Serif -> DejaVu Sans, Times New Roman -> Liberation Serif.
void InstallFontSubstitutions();

// Before the application object exists: run on X11 (XWayland under a Wayland desktop) unless the
// user chose a platform, because the screens and characters place themselves at screen positions.
void PreferX11();

// Windows that ask or tell the user something stand above the characters and their balloons for
// as long as they are open: every dialog (message and input boxes, the property sheet) and the
// windows marked with MarkAsMessageWindow (help windows, the about box).
void MarkAsMessageWindow(QWidget* window);
bool IsMessageWindow(const QWidget* window);

}  // namespace platform
