#pragma once

namespace arkvel::ui {

// Tells assistive technology what Qt leaves unsaid: that the program's
// forms are dialogs, a drop-down list's name (Qt gives its current value
// as its name on Linux), and that a list takes several choices. Safe to
// call more than once.
void InstallAccessibility();

} // namespace arkvel::ui
