#include "ui/desktop_theme.h"

#include <windows.h>

namespace arkvel::ui {

bool DesktopAsksForDarkApps() {
    // Windows' own style draws light whatever this says; without the value
    // (before Windows 10) applications are light.
    DWORD light = 1;
    DWORD size = sizeof(light);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return status == ERROR_SUCCESS && light == 0;
}

} // namespace arkvel::ui
