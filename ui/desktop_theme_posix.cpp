#include "ui/desktop_theme.h"

namespace arkvel::ui {

bool DesktopAsksForDarkApps() {
    // The platform theme (GTK, KDE, ...) gives the desktop's palette.
    return false;
}

} // namespace arkvel::ui
