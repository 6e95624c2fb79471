#pragma once

#include "ui/twips.h"

#include <QLabel>
#include <QString>
#include <QWidget>

#include <utility>

namespace arkvel::ui {

// A control's place in its parent: left, top, width, height in twips.
struct TwipRect {
    int left;
    int top;
    int width;
    int height;
};

// Creates a control of type W with the given constructor arguments (the
// parent comes last, as Qt's widgets take it), names it and places it.
template <class W, class... Args>
W* MakeControl(QWidget* parent, const QString& name, TwipRect place, Args&&... args) {
    auto* control = new W(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    PlaceTwips(control, place.left, place.top, place.width, place.height);
    return control;
}

// Sets the control's own font to the bold form of the one it has.
inline void MakeBold(QWidget* control) {
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
}

// A caption as a screen reader speaks it: without the access-key marker
// and without a closing colon.
inline QString SpokenCaption(QString caption) {
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

// Ties a label to the control it names: the label's access key moves the
// focus there, and assistive technology names the control by the label.
inline void LabelFor(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    control->setAccessibleName(SpokenCaption(label->text()));
}

} // namespace arkvel::ui
