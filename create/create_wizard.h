#pragma once

namespace arkvel::ui {
struct AppContext;
}

namespace arkvel::create {

// What "Create Archive" in the main window does: empties the option
// switches and the two input fields, then shows the target step.
void StartCreateWizard(ui::AppContext& context);

} // namespace arkvel::create
