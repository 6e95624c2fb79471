#pragma once

namespace arkvel::ui {

// Tells assistive technology what Qt leaves unsaid: that the program's
// forms are dialogs, a drop-down list's name (Qt gives its current value
// as its name on Linux), that a list takes several choices, and that an
// option button kept exclusive by its form is an option, not a check box.
// Safe to call more than once.
void InstallAccessibility();

} // namespace arkvel::ui
