#pragma once

namespace arkvel::ui {
struct AppContext;
class frmHaupt;
struct PathRequest;
} // namespace arkvel::ui

namespace arkvel::app {

// Connects the main window's actions to the wizards that carry them out.
void ConnectActions(ui::frmHaupt& window, ui::AppContext& context);

// Opens what paths handed to the program ask for: an archive in the extract
// wizard, sources in the create wizard; a refusal is told through showInfo.
void OpenPaths(ui::AppContext& context, const ui::PathRequest& request);

// Opens the create wizard with the paths as its sources, an archive too.
void CompressPaths(ui::AppContext& context, const ui::PathRequest& request);

} // namespace arkvel::app
