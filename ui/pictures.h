#pragma once

#include "ui/controls.h"

#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

class QLabel;
class QWidget;

namespace arkvel::ui {

// The program's pictures, by base name ("create", "extract", "list",
// "target", "source", "options", "extract_to", "info", "side").
// Meant for a window's icon: drawn ahead, on a thread, at the sizes the
// desktop asks for when the window is made.
QIcon Picture(const QString& name);

// The named picture drawn to fit pixels, its proportions kept, as Qt's own
// icon engines draw it; or, with Qt::IgnoreAspectRatio, stretched over all
// of them.
QImage DrawPicture(const QString& name, const QSize& pixels, Qt::AspectRatioMode mode = Qt::KeepAspectRatio);

// A bordered picture control: the named image stretched over the label;
// description is what assistive technology says of it.
QLabel* MakePicture(QWidget* parent, const QString& objectName, TwipRect place, const QString& picture,
                    const QString& description);

// A label in the program's header style: bordered, centred, dark text on
// light grey whatever the palette, Arial 15.75 bold.
QLabel* MakeHeader(QWidget* parent, const QString& objectName, TwipRect place, const QString& text);

} // namespace arkvel::ui
