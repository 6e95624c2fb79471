#pragma once

#include <QPalette>

namespace arkvel::ui {

// Puts the application's style (the one the desktop or the user chose) behind
// a thin layer that loads the icon of a menu bar's overflow button only when
// it is first drawn or measured. Every menu bar makes that button, hidden
// until the bar is too narrow for its items, and reading the icon's image
// files is the dearest part of making a menu bar. Everything else is the
// style's own. Call once, after the application is made.
//
// When the desktop asks for dark applications and the platform's style
// cannot draw them (Windows, desktop_theme.h), the style taken over is
// Fusion, and the application's palette DarkPalette().
void InstallProgramStyle();

// Light text on dark grey, for a style that follows the palette (Fusion).
QPalette DarkPalette();

} // namespace arkvel::ui
