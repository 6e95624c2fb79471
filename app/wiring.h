#pragma once

namespace arkvel::ui {
struct AppContext;
class frmHaupt;
} // namespace arkvel::ui

namespace arkvel::app {

// Connects the main window's actions to the wizards that carry them out.
void ConnectActions(ui::frmHaupt& window, ui::AppContext& context);

} // namespace arkvel::app
