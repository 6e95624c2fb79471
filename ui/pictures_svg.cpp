#include "ui/pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <utility>

namespace arkvel::ui {
namespace {

// A picture as an icon, drawn as Qt's SVG icon engine draws it, but without
// looking for and loading that engine's plugin first.
class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(QString name) : name_(std::move(name)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap drawn = QPixmap::fromImage(DrawPicture(name_, size));
        if (mode == QIcon::Normal || drawn.isNull())
            return drawn;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, drawn, &option);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QSize pixels = rect.size() * painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, pixmap(pixels, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        QSize drawn = QSvgRenderer(File()).defaultSize();
        drawn.scale(size, Qt::KeepAspectRatio);
        return drawn;
    }

    QIconEngine* clone() const override { return new PictureEngine(name_); }
    QString key() const override { return QStringLiteral("arkvel-picture"); }

private:
    QString File() const { return QStringLiteral(":/images/%1.svg").arg(name_); }

    QString name_;
};

} // namespace

QIcon Picture(const QString& name) { return QIcon(new PictureEngine(name)); }

QImage DrawPicture(const QString& name, const QSize& pixels, Qt::AspectRatioMode mode) {
    // As Qt's SVG icons are drawn: the picture's own proportions kept,
    // filling the size in one direction. The renderer stretches the picture
    // over whatever it draws on.
    QSvgRenderer renderer(QStringLiteral(":/images/%1.svg").arg(name));
    QSize drawn = renderer.defaultSize();
    drawn.scale(pixels, mode);
    if (!renderer.isValid() || drawn.isEmpty())
        return {};
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace arkvel::ui
