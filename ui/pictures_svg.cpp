#include "ui/pictures.h"

#include "ui/picture_drawing.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <array>
#include <utility>

namespace arkvel::ui {
namespace {

// The sizes Qt's X11 platform draws a scalable window icon at for the
// window manager, when the window is made.
constexpr std::array<int, 4> kWindowIconSides{16, 32, 64, 128};

// A picture as an icon, drawn as Qt's SVG icon engine draws it, but without
// looking for and loading that engine's plugin first. The program's icons
// are its windows' icons: they are drawn at the window manager's sizes on
// the drawing thread while the window is made, ready when it asks for them.
class PictureEngine : public QIconEngine {
public:
    PictureEngine(QString name, bool ahead) : name_(std::move(name)) {
        if (ahead)
            for (std::size_t i = 0; i < kWindowIconSides.size(); ++i) {
                const int side = kWindowIconSides[i];
                ahead_[i] = PictureDrawing(name_, QSize(side, side), Qt::KeepAspectRatio);
            }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap drawn = QPixmap::fromImage(drawing(size));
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

    QIconEngine* clone() const override { return new PictureEngine(name_, false); }
    QString key() const override { return QStringLiteral("arkvel-picture"); }

private:
    QString File() const { return QStringLiteral(":/images/%1.svg").arg(name_); }

    QImage drawing(const QSize& size) {
        for (std::size_t i = 0; i < kWindowIconSides.size(); ++i)
            if (ahead_[i].pending() && size == QSize(kWindowIconSides[i], kWindowIconSides[i]))
                return ahead_[i].take();
        return DrawPicture(name_, size);
    }

    QString name_;
    std::array<PictureDrawing, kWindowIconSides.size()> ahead_;
};

} // namespace

QIcon Picture(const QString& name) { return QIcon(new PictureEngine(name, true)); }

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
