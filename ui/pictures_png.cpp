#include "ui/pictures.h"

namespace arkvel::ui {

// Where Qt cannot draw SVG, the pictures come as large PNG renderings of
// their sources.
QIcon Picture(const QString& name) { return QIcon(QStringLiteral(":/images/%1.png").arg(name)); }

QImage DrawPicture(const QString& name, const QSize& pixels, Qt::AspectRatioMode mode) {
    // As Qt's icons scale a larger image down: proportions kept, smoothly.
    // Stretched, it fills the size whatever its own.
    QImage image(QStringLiteral(":/images/%1.png").arg(name));
    QSize drawn = image.size();
    if (mode == Qt::IgnoreAspectRatio || drawn.width() > pixels.width() || drawn.height() > pixels.height())
        drawn.scale(pixels, mode);
    if (image.isNull() || drawn.isEmpty())
        return {};
    if (drawn != image.size())
        image = image.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace arkvel::ui
