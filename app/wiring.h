#pragma once

#include "ui/path_request.h"

#include <functional>
#include <optional>

class QWidget;

namespace arkvel::ui {
struct AppContext;
class frmHaupt;
} // namespace arkvel::ui

namespace arkvel::app {

// Connects the main window's actions to the wizards that carry them out.
void ConnectActions(ui::frmHaupt& window, ui::AppContext& context);

// Opens what paths handed to the program ask for: an archive in the extract
// wizard, sources in the create wizard; a refusal is told through showInfo.
void OpenPaths(ui::AppContext& context, const ui::PathRequest& request);

// Opens the create wizard with the paths as its sources, an archive too.
void CompressPaths(ui::AppContext& context, const ui::PathRequest& request);

// Calls then once the window is on the screen where the window manager put
// it (exposed), so that what opens over it is centred on its real place;
// at once when it already is.
void WhenOnScreen(QWidget& window, std::function<void()> then);

// Looks the paths up (ui::ReadPaths) off the window's thread, the window
// painting meanwhile: a moment under a busy cursor, then a small dialog
// over `over` whose Cancel calls the action off, as a command waits for a
// slow folder. Nothing when the wait was called off, by the user or by the
// program ending.
std::optional<ui::PathRequest> ReadPathsWaiting(QWidget* over, const QList<ui::GivenPath>& paths,
                                                const ui::GivenPath& base);

} // namespace arkvel::app
