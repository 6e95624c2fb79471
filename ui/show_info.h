#pragma once

#include <QString>

#include <functional>

namespace arkvel::ui {

// The one way the program tells the user something. The application sets
// the modal message box; tests set a recorder.
using ShowInfoFn = std::function<void(const QString& text)>;

// A modal message box with the text, one OK button, no icon and the caption
// "Arkvel", over the active window; it returns when OK is pressed.
void ShowMessageBox(const QString& text);

} // namespace arkvel::ui
