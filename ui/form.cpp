/*
 * Gives each Form its fixed-size dialog window, its accessibility factory, desktop key handling
 * and first-show fitting and focus. Enter and Escape are handled in keyPressEvent. Closing emits
 * closed, so the registry can drop and delete the form.
 */
#include "ui/form.h"

#include "ui/accessible.h"
#include "ui/pictures.h"
#include "ui/twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace arkvel::ui {
namespace {

bool Usable(const QPushButton* button) { return button && button->isVisible() && button->isEnabled(); }

} // namespace

Qt::WindowFlags FixedSizeFlags() {
    return Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
           Qt::MSWindowsFixedSizeDialogHint;
}

void PrepareShowing(QWidget* window, QWidget* root, int reservedHeight) {
    FitToScreen(window, root, reservedHeight);
    window->setAttribute(Qt::WA_KeyboardFocusChange);
}

Form::Form(const QString& name, const QString& caption, const QString& picture, int width, int height)
    : QWidget(nullptr, Qt::Dialog | FixedSizeFlags()) {
    // Installed before anything asks for the form's interface, so Qt sees the form as a dialog
    // from the start.
    InstallAccessibility();
    setObjectName(name);
    setWindowTitle(caption);
    setWindowIcon(Picture(picture));
    SetClientTwips(this, width, height);
}

// Only one button carries the default look: the previous one loses it first.
void Form::setDefaultButton(QPushButton* button) {
    if (default_)
        default_->setDefault(false);
    default_ = button;
    if (default_)
        default_->setDefault(true);
}

void Form::setBackButton(QPushButton* button) { back_ = button; }

QPushButton* Form::defaultButtonFor(QWidget*) const { return default_; }

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed(this);
}

void Form::keyPressEvent(QKeyEvent* event) {
    // Only unmodified keys, or keypad ones, are handled here; Ctrl+Enter and the like go straight
    // to QWidget.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Buttons that are not the default leave Enter to their window.
            QWidget* focus = focusWidget();
            // The focused push button wins over the default button; a hidden or disabled one is
            // skipped.
            if (auto* button = qobject_cast<QPushButton*>(focus); Usable(button)) {
                button->click();
                return;
            }
            if (QPushButton* button = defaultButtonFor(focus); Usable(button)) {
                button->click();
                return;
            }
            break;
        }
        case Qt::Key_Escape:
            if (Usable(back_))
                back_->click();
            else
                close();
            return;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void Form::showEvent(QShowEvent* event) {
    PrepareShowing(this, this);
    // With no focus yet, the first control in Tab order takes it.
    if (!focusWidget())
        focusNextPrevChild(true);
    QWidget::showEvent(event);
}

} // namespace arkvel::ui
