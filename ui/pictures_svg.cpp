#include "ui/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace arkvel::ui {

QIcon Picture(const QString& name) { return QIcon(QStringLiteral(":/images/%1.svg").arg(name)); }

QImage DrawPicture(const QString& name, const QSize& pixels) {
    // As Qt's SVG icons are drawn: the picture's own proportions kept,
    // filling the size in one direction.
    QSvgRenderer renderer(QStringLiteral(":/images/%1.svg").arg(name));
    QSize drawn = renderer.defaultSize();
    drawn.scale(pixels, Qt::KeepAspectRatio);
    if (!renderer.isValid() || drawn.isEmpty())
        return {};
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace arkvel::ui
