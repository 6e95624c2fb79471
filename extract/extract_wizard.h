#pragma once

#include <QString>

namespace arkvel::ui {
struct AppContext;
}

namespace arkvel::extract {

// What "Extract Archive" in the main window does: shows the archive chooser.
void StartExtractWizard(ui::AppContext& context);

// What "List Archive" in the main window does: shows the list dialog.
void ShowListDialog(ui::AppContext& context);

// "Extract Archive" for an archive given to the program: shows the archive
// chooser at the archive's folder with the archive selected.
void StartExtractWizard(ui::AppContext& context, const QString& folder, const QString& name);

// The list dialog at the archive's folder with the archive selected.
void ShowListDialog(ui::AppContext& context, const QString& folder, const QString& name);

// Runs the archiver's test of the archive in a console, as every action runs.
void TestArchive(ui::AppContext& context, const QString& folder, const QString& name);

} // namespace arkvel::extract
