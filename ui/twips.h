#pragma once

class QWidget;

namespace arkvel::ui {

// Layout is given in twips, 1440 to the inch, converted with the screen's
// logical resolution so that dialogs keep their proportions at any scale.
int Twips(int twips);

// Places a control: left, top, width, height in twips, relative to its parent.
void PlaceTwips(QWidget* widget, int left, int top, int width, int height);

// Fixes a window's client area to width by height twips.
void SetClientTwips(QWidget* window, int width, int height);

} // namespace arkvel::ui
