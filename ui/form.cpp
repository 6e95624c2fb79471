#include "ui/form.h"

#include "ui/pictures.h"
#include "ui/twips.h"

#include <QCloseEvent>

namespace arkvel::ui {

Form::Form(const QString& name, const QString& caption, const QString& picture, int width, int height)
    : QWidget(nullptr, Qt::Window) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowIcon(Picture(picture));
    SetClientTwips(this, width, height);
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed(this);
}

} // namespace arkvel::ui
