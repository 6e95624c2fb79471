/*
 * Checks on Windows that ui::InstallProgramStyle picks the program's look from the current user's
 * AppsUseLightTheme registry value. ScopedAppMode sets or removes that value under
 * HKEY_CURRENT_USER for one case and puts back the old state when it goes out of scope. Each case
 * sets the windows style and its standard palette as at program start, installs the program style,
 * and then checks the proxy style's base, the palette's lightness and the drawn header panel. The
 * test restores the style and palette it started with.
 */
#include "tests/gui_support/gestures.h"
#include "tests/gui_support/gui_support.h"
#include "ui/main_window.h"
#include "ui/program_style.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProxyStyle>

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

using namespace arkvel;
using namespace arkvel::testing;

namespace {

const wchar_t* const kPersonalize = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
const wchar_t* const kAppsUseLightTheme = L"AppsUseLightTheme";

// Sets the user's app mode (nullopt: no value at all, as before Windows
// 10) and puts back what was there.
class ScopedAppMode {
public:
    explicit ScopedAppMode(std::optional<DWORD> light) {
        DWORD disposition = 0;
        // Opens the key, creating it if absent; disposition tells which, so only a key made here
        // is deleted later.
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key_,
                                  &disposition),
                  ERROR_SUCCESS);
        created_ = disposition == REG_CREATED_NEW_KEY;
        DWORD old = 0;
        DWORD size = sizeof(old);
        // Only a DWORD-sized value is read; if none is there, old_ stays empty and the destructor
        // removes the value instead of writing one.
        if (RegQueryValueExW(key_, kAppsUseLightTheme, nullptr, nullptr, reinterpret_cast<BYTE*>(&old), &size) ==
            ERROR_SUCCESS)
            old_ = old;
        set(light);
    }
    ~ScopedAppMode() {
        set(old_);
        RegCloseKey(key_);
        // Deletes the key only when this object created it.
        if (created_)
            RegDeleteKeyW(HKEY_CURRENT_USER, kPersonalize);
    }

private:
    void set(std::optional<DWORD> light) {
        // nullopt removes the value, standing for a system without an app mode.
        if (light)
            EXPECT_EQ(RegSetValueExW(key_, kAppsUseLightTheme, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*light),
                                     sizeof(DWORD)),
                      ERROR_SUCCESS);
        else
            RegDeleteValueW(key_, kAppsUseLightTheme);
    }

    HKEY key_ = nullptr;
    bool created_ = false;
    std::optional<DWORD> old_;
};

class DarkAppMode : public MainWindowTest {};

// The style is chosen once, at the program's start: Fusion with the dark
// palette when the user's app mode is dark, Windows' own style and colours
// otherwise. The header panel keeps its grey and dark caption either way.
TEST_F(DarkAppMode, FusionAndTheDarkPaletteWhenTheUserChoseDarkApps) {
    // If the style is already a proxy, its base style's name is kept so the same look can be
    // rebuilt at the end.
    const QString started = qobject_cast<QProxyStyle*>(QApplication::style())
                                ? qobject_cast<QProxyStyle*>(QApplication::style())->baseStyle()->name()
                                : QApplication::style()->name();
    const QPalette startedPalette = QApplication::palette();
    struct Case {
        const char* what;
        std::optional<DWORD> light;
        bool dark;
    };
    const Case cases[] = {
        {"dark apps", 0, true},
        {"light apps", 1, false},
        {"no app mode", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The registry is restored at the end of this block, before the checks, so the look
            // must have been fixed when the style was installed.
            ScopedAppMode mode(c.light);
            // As the program starts: the platform's style, its palette.
            QApplication::setStyle(QStringLiteral("windows"));
            QApplication::setPalette(QApplication::style()->standardPalette());
            ui::InstallProgramStyle();
        }
        const auto* layer = qobject_cast<QProxyStyle*>(QApplication::style());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->baseStyle()->name().toLower(), c.dark ? QStringLiteral("fusion") : QStringLiteral("windows"));
        const QPalette palette = QApplication::palette();
        if (c.dark) {
            // Dark means window and base colours below lightness 80 and text above 200; light
            // needs only a window colour above 150.
            EXPECT_LT(palette.color(QPalette::Window).lightness(), 80);
            EXPECT_LT(palette.color(QPalette::Base).lightness(), 80);
            EXPECT_GT(palette.color(QPalette::WindowText).lightness(), 200);
            EXPECT_GT(palette.color(QPalette::ButtonText).lightness(), 200);
        } else {
            EXPECT_GT(palette.color(QPalette::Window).lightness(), 150);
        }
        auto* header = Child<QLabel>(window_.get(), "lblHeader");
        const QImage picture = header->grab().toImage();
        // The pixel 4 px in from the bottom-left corner must be the exact grey in both modes.
        EXPECT_EQ(picture.pixelColor(4, picture.height() - 4), QColor(0xE0, 0xE0, 0xE0));
        int darkPixels = 0;
        // Counts pixels with lightness below 100 inside a 2 px margin; more than 30 shows a dark
        // caption on the grey.
        for (int y = 2; y < picture.height() - 2; ++y)
            for (int x = 2; x < picture.width() - 2; ++x)
                darkPixels += picture.pixelColor(x, y).lightness() < 100 ? 1 : 0;
        EXPECT_GT(darkPixels, 30) << "the caption is drawn dark on the grey";
    }
    QApplication::setStyle(started);
    ui::InstallProgramStyle();
    QApplication::setPalette(startedPalette);
}

} // namespace
