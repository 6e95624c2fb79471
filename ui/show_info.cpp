#include "ui/show_info.h"

#include <QMessageBox>

namespace arkvel::ui {

void ShowMessageBox(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Arkvel"), text, QMessageBox::Ok);
    box.exec();
}

} // namespace arkvel::ui
