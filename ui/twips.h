#pragma once

class QSize;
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

// Shrinks a fixed twips layout by one factor so that it fits into the size
// given: the root's size, every place and size below it, and the fonts, so
// that the window keeps its proportions and no control lies out of reach.
// Nothing changes when it fits. Returns the factor used.
double FitLayoutInto(QWidget* root, const QSize& available);

// FitLayoutInto for the screen the window is on: its available area, less
// the window's frame and the height reserved (a menu bar above the root).
void FitToScreen(QWidget* window, QWidget* root, int reservedHeight = 0);

} // namespace arkvel::ui
