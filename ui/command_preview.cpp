/*
 * Shows the command a form would run, as the run script will write it, in a button's tooltip and
 * accessible description, with bidirectional controls escaped into visible text. CommandPreview is
 * parented to its button and rebuilds that text on refresh() and on events it filters from the
 * button and its window.
 */
#include "ui/command_preview.h"

#include "core/errors.h"
#include "core/run_script.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace arkvel::ui {

namespace {

// Whether the character only steers the direction of the text around it
// (embeddings, overrides, isolates, marks): shown, it would reorder the
// line instead of standing in it.
bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString ShownWithoutBidiControls(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (IsBidiControl(c))
            shown += QStringLiteral("\\u") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        else
            shown += QString::fromUcs4(&c, 1);
    }
    return shown;
}

QString PreviewText(const std::function<Command()>& build) {
    try {
        return ShownWithoutBidiControls(QString::fromStdString(RunScriptLine(build())));
    } catch (const ActionError& error) {
        return ShownWithoutBidiControls(QString::fromStdString(error.what()));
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
    // Never consumes the event: it only triggers a refresh and lets the button and window handle
    // the event as usual.
    return false;
}

} // namespace arkvel::ui
