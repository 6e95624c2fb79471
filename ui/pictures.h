#pragma once

#include <QIcon>
#include <QString>

class QLabel;
class QWidget;

namespace arkvel::ui {

// The program's pictures, by base name ("create", "extract", "list",
// "target", "source", "options", "extract_to", "info", "side").
QIcon Picture(const QString& name);

// A picture control: the named image stretched over the label, with a
// border when asked.
QLabel* MakePicture(QWidget* parent, const QString& objectName, const QString& picture, bool bordered);

// A label in the program's header style: bordered, centred, light grey,
// Arial 15.75 bold.
QLabel* MakeHeader(QWidget* parent, const QString& objectName, const QString& text);

} // namespace arkvel::ui
