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

// "Compress" from a file manager: as above, and the target step starts at
// the sources' folder (a whole folder's parent) with a name taken from the
// first source ("photos" for the folder photos, "report" for report.pdf).
void StartCompressWizard(ui::AppContext& context, const SourcePreset& preset);

} // namespace arkvel::create
