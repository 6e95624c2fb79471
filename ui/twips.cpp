/*
 * Converts layout sizes given in twips into pixels, growing them when the application font is
 * wider than the design font, and shrinks a finished layout to fit a screen. PlaceTwips and
 * SetClientTwips both go through Twips. FitToScreen works out the room left on the window's screen
 * and passes it to FitLayoutInto, which scales the root, its hand-placed controls and fonts by one
 * factor. FitLayoutInto reads each control's current geometry, so it only has an effect once the
 * layout has been placed.
 */
#include "ui/twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace arkvel::ui {
namespace {

// The average character width, in inches, of the font the layout was drawn for.
constexpr double kDesignCharWidthInches = 4.6 / 96.0;

} // namespace

int Twips(int twips) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    const double charWidth = QFontMetricsF(QGuiApplication::font()).averageCharWidth();
    // The design font is 4.6 px wide at 96 dpi; an average width of 6.9 px gives a scale of 1.5.
    // The scale never goes below 1, so a narrower font never shrinks the layout.
    const double scale = std::max(1.0, charWidth / (kDesignCharWidthInches * dpi));
    // At 96 dpi with a scale of 1, 1440 twips gives 96 px; with a scale of 1.5 it gives 144 px.
    return static_cast<int>(std::lround(twips * dpi / 1440.0 * scale));
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

void SetClientTwips(QWidget* window, int width, int height) { window->setFixedSize(Twips(width), Twips(height)); }

namespace {

// A window frame as most desktops draw it, for a window not shown yet.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

// Rounds down, so a scaled control never grows past the room it was given: 10 × 0.75 gives 7.
int Scaled(int value, double factor) { return static_cast<int>(std::floor(value * factor)); }

void ScaleFont(QWidget* widget, double factor) {
    QFont font = widget->font();
    // A font has either a point size or a pixel size; a pixel size is kept at 1 or more.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, Scaled(font.pixelSize(), factor)));
    widget->setFont(font);
}

} // namespace

double FitLayoutInto(QWidget* root, const QSize& available) {
    const QSize size = root->size();
    if (size.isEmpty() || available.isEmpty())
        return 1.0;
    // Both sides shrink by the same, smaller ratio: 800×600 into 600×600 gives 0.75.
    const double factor =
        std::min({1.0, double(available.width()) / size.width(), double(available.height()) / size.height()});
    if (factor >= 1.0)
        return 1.0;
    // Controls placed by hand, not by a layout: every one below the root.
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->isWindow())
            continue;
        QWidget* parent = child->parentWidget();
        // A control managed by a layout is left alone, because the layout places it. Hand-placed
        // controls nested inside others are each scaled once, relative to their own parent.
        if (parent && parent->layout() && parent->layout()->indexOf(child) >= 0)
            continue;
        const QRect place = child->geometry();
        // A font the control was given itself does not follow the window's.
        if (child->testAttribute(Qt::WA_SetFont))
            ScaleFont(child, factor);
        child->setGeometry(Scaled(place.x(), factor), Scaled(place.y(), factor), Scaled(place.width(), factor),
                           Scaled(place.height(), factor));
    }
    ScaleFont(root, factor);
    const QSize fitted(Scaled(size.width(), factor), Scaled(size.height(), factor));
    // A root fixed by SetClientTwips has equal minimum and maximum sizes. A plain resize would be
    // held to those limits, so the fixed size itself is reset.
    if (root->minimumSize() == root->maximumSize())
        root->setFixedSize(fitted);
    else
        root->resize(fitted);
    return factor;
}

void FitToScreen(QWidget* window, QWidget* root, int reservedHeight) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    QSize frame(kFrameWidth, kFrameHeight);
    // Frame margins are only read while the window is shown; before that the typical frame size is
    // assumed.
    if (const QWindow* handle = window->windowHandle(); handle && window->isVisible()) {
        const QMargins margins = handle->frameMargins();
        frame = QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    }
    const QSize available = screen->availableGeometry().size() - frame - QSize(0, reservedHeight);
    FitLayoutInto(root, available);
}

} // namespace arkvel::ui
