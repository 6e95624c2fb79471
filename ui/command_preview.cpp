#include "ui/command_preview.h"

#include "core/errors.h"
#include "core/run_script.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace arkvel::ui {

QString PreviewText(const std::function<Command()>& build) {
    try {
        return QString::fromStdString(RunScriptLine(build()));
    } catch (const ActionError& error) {
        return QString::fromStdString(error.what());
    }
}

CommandPreview::CommandPreview(QWidget* button, std::function<Command()> build)
    : QObject(button), button_(button), build_(std::move(build)) {
    button->installEventFilter(this);
    button->window()->installEventFilter(this);
    refresh();
}

void CommandPreview::refresh() {
    if (!button_)
        return;
    const QString text = PreviewText(build_);
    button_->setToolTip(text);
    button_->setAccessibleDescription(text);
}

bool CommandPreview::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == button_ && (type == QEvent::ToolTip || type == QEvent::FocusIn))
        refresh();
    else if (button_ && watched == button_->window() && (type == QEvent::Show || type == QEvent::WindowActivate))
        refresh();
    return false;
}

} // namespace arkvel::ui
