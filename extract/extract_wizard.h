#pragma once

namespace arkvel::ui {
struct AppContext;
}

namespace arkvel::extract {

// What "Extract Archive" in the main window does: shows the archive chooser.
void StartExtractWizard(ui::AppContext& context);

// What "List Archive" in the main window does: shows the list dialog.
void ShowListDialog(ui::AppContext& context);

} // namespace arkvel::extract
