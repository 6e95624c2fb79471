#pragma once

#include <QWidget>

class QPushButton;

namespace arkvel::ui {

// A top-level dialog of the program: modeless, fixed in size, one instance
// of its kind, owned by the form registry. Its close box closes it: the
// registry forgets it and it is destroyed, so the next showing starts afresh.
//
// Keys work as in any desktop dialog: Enter presses the focused button, or
// else the default button; Escape presses the back button, or closes the
// form when it has none. Assistive technology sees it as a dialog.
class Form : public QWidget {
    Q_OBJECT
public:
    // name: the object name; picture: the window icon's picture name;
    // the client area is width by height twips.
    Form(const QString& name, const QString& caption, const QString& picture, int width, int height);

    // The button Enter presses when the focus is on no button; shown as the
    // default one.
    void setDefaultButton(QPushButton* button);
    // The button Escape presses; without one Escape closes the form.
    void setBackButton(QPushButton* button);

signals:
    void closed(Form* form);

protected:
    // The button Enter presses with the focus on the given control.
    virtual QPushButton* defaultButtonFor(QWidget* focus) const;

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* default_ = nullptr;
    QPushButton* back_ = nullptr;
};

// Window flags of a fixed-size dialog: a title and a close box, nothing to
// maximise or resize.
Qt::WindowFlags FixedDialogFlags();

} // namespace arkvel::ui
