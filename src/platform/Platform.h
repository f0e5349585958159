#pragma once

namespace platform {

// Font substitutions for the typefaces the screens name, available on Debian:
// Comic Sans MS -> Comic Neue, MS Sans Serif -> DejaVu Sans, Times New Roman -> Liberation Serif.
void InstallFontSubstitutions();

// Before the application object exists: run on X11 (XWayland under a Wayland desktop) unless the
// user chose a platform, because the screens and characters place themselves at screen positions.
void PreferX11();

}  // namespace platform
