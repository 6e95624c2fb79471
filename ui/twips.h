#pragma once

class QWidget;

namespace arkvel::ui {

// Layout is given in twips, 1440 to the inch, converted with the screen's
// logical resolution. The layout was drawn for a narrow system font; where
// the desktop's font is wider, every place and size grows by the same
// factor, so captions fit and the dialogs keep their proportions.
int Twips(int twips);

// Places a control: left, top, width, height in twips, relative to its parent.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// Fixes a window's client area to width by height twips.
void SetClientTwips(QWidget* window, int width, int height);

} // namespace arkvel::ui
