#include "ui/pictures.h"

#include <QFile>
#include <QLabel>

namespace arkvel::ui {

QIcon Picture(const QString& name) {
    // The SVG sources where Qt can draw them, else their PNG renderings.
    const QString svg = QStringLiteral(":/images/%1.svg").arg(name);
    return QIcon(QFile::exists(svg) ? svg : QStringLiteral(":/images/%1.png").arg(name));
}

QLabel* MakePicture(QWidget* parent, const QString& objectName, TwipRect place, const QString& picture,
                    const QString& description) {
    auto* label = MakeControl<QLabel>(parent, objectName, place);
    label->setAccessibleName(description);
    label->setScaledContents(true);
    label->setFrameShape(QFrame::Box);
    // Rendered large once; the label scales it to whatever size it is given.
    label->setPixmap(Picture(picture).pixmap(QSize(256, 448)));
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
