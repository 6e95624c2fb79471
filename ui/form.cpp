#include "form.h"

#include <QCloseEvent>

namespace arkvel::ui {

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed(this);
}

} // namespace arkvel::ui
