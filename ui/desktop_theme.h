#pragma once

namespace arkvel::ui {

// Whether the user has asked the desktop for dark applications where Qt's
// own style for the platform does not follow that wish. Windows: the app
// mode chosen in the colour settings (AppsUseLightTheme). Elsewhere the
// platform theme hands Qt the desktop's colours, dark ones included, so
// nothing is asked. Implemented per platform (desktop_theme_windows.cpp,
// desktop_theme_posix.cpp).
bool DesktopAsksForDarkApps();

} // namespace arkvel::ui
