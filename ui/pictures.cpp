#include "ui/pictures.h"

#include "ui/picture_drawing.h"

#include <QLabel>
#include <QPixmap>

#include <utility>

namespace arkvel::ui {
namespace {

// A picture stretched over the inside of its frame, drawn at just the
// pixels it is shown on, again whenever they change (a window shrunk to fit
// a small screen): a picture of any other size would cost the first paint a
// smooth scaling, and a smaller one would blur. It is drawn on the drawing
// thread while the window is made and shown, and taken as soon as the event
// loop runs, or when the label is painted if that comes first.
class PictureLabel : public QLabel {
public:
    PictureLabel(QString name, QWidget* parent) : QLabel(parent), name_(std::move(name)) {}

    void drawAtSize() {
        const qreal ratio = devicePixelRatioF();
        const QSize inside = contentsRect().size();
        if (drawnFor_ == inside && drawnAt_ == ratio)
            return;
        drawnFor_ = inside;
        drawnAt_ = ratio;
        drawing_ = PictureDrawing(name_, inside * ratio, Qt::IgnoreAspectRatio);
        QMetaObject::invokeMethod(this, &PictureLabel::takeDrawing, Qt::QueuedConnection);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        drawAtSize();
    }

    void paintEvent(QPaintEvent* event) override {
        takeDrawing();
        QLabel::paintEvent(event);
    }

private:
    void takeDrawing() {
        if (!drawing_.pending())
            return;
        QImage image = drawing_.take();
        image.setDevicePixelRatio(drawnAt_);
        setPixmap(QPixmap::fromImage(std::move(image)));
    }

    QString name_;
    QSize drawnFor_;
    qreal drawnAt_ = 0;
    PictureDrawing drawing_;
};

} // namespace

QLabel* MakePicture(QWidget* parent, const QString& objectName, TwipRect place, const QString& picture,
                    const QString& description) {
    auto* label = MakeControl<PictureLabel>(parent, objectName, place, picture);
    label->setAccessibleName(description);
    label->setScaledContents(true);
    label->setFrameShape(QFrame::Box);
    label->drawAtSize();
    return label;
}

QLabel* MakeHeader(QWidget* parent, const QString& objectName, TwipRect place, const QString& text) {
    auto* label = MakeControl<QLabel>(parent, objectName, place, text);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setAutoFillBackground(true);
    // The panel is light grey whatever the desktop's colours, so its text
    // and border are dark whatever they are too: a dark theme's light text
    // would vanish on it.
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    palette.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
    label->setPalette(palette);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(15.75);
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace arkvel::ui
