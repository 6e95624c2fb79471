#pragma once

#include "core/commands.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace arkvel::ui {

// The line the command makes, exactly as the run script's second line will
// hold it, or, when no line can be made, the one sentence that says why.
// build must leave everything as it was: it is called again and again.
// Characters that steer the text's direction are shown as "\u202E", so
// that a name cannot reorder what is shown; the line written keeps them.
QString PreviewText(const std::function<Command()>& build);

// The text with every bidirectional control written as "\u202E".
QString ShownWithoutBidiControls(const QString& text);

// Keeps a final button's tooltip and accessible description on
// PreviewText(build). The dialog calls refresh() when a choice the command
// reads changes; the preview also refreshes itself when its tooltip is
// about to show, when the button takes the focus and when its window is
// shown or activated, which covers what other windows change (the wizard
// strings).
class CommandPreview : public QObject {
    Q_OBJECT
public:
    CommandPreview(QWidget* button, std::function<Command()> build);

    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> button_;
    std::function<Command()> build_;
};

} // namespace arkvel::ui
