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

// Window flags of a window fixed in size: a title, the system menu and a
// close box, nothing to maximise or resize. A dialog adds Qt::Dialog, the
// main window Qt::Window and a minimise button.
Qt::WindowFlags FixedSizeFlags();

// What every window of the program does as it shows: on a small or strongly
// scaled screen its layout (root, below the height reserved for a menu bar)
// shrinks to fit, and the focus shows from the start, not only after the
// first Tab.
void PrepareShowing(QWidget* window, QWidget* root, int reservedHeight = 0);

} // namespace arkvel::ui
