#include "ui/show_info.h"

#include <QApplication>
#include <QMessageBox>

namespace arkvel::ui {

void ShowMessageBox(const QString& text) {
    // Over the window the user was working in, which is the one it concerns.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Arkvel"), text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

} // namespace arkvel::ui
