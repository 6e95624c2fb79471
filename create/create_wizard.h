#pragma once

#include "create/source_preset.h"

namespace arkvel::ui {
struct AppContext;
}

namespace arkvel::create {

// What "Create Archive" in the main window does: empties the option
// switches and the two input fields, then shows the target step.
void StartCreateWizard(ui::AppContext& context);

// "Create Archive" for sources given to the program: as above, and the
// source step, when it comes, starts with the sources chosen.
void StartCreateWizard(ui::AppContext& context, const SourcePreset& preset);

} // namespace arkvel::create
