#include "ui/twips.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
    const double scale = std::max(1.0, charWidth / (kDesignCharWidthInches * dpi));
    return static_cast<int>(std::lround(twips * dpi / 1440.0 * scale));
}

void PlaceTwips(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(Twips(left), Twips(top), Twips(width), Twips(height));
}

void SetClientTwips(QWidget* window, int width, int height) { window->setFixedSize(Twips(width), Twips(height)); }

} // namespace arkvel::ui
