#pragma once

#include <QWidget>

namespace arkvel::ui {

// A top-level dialog of the program: modeless, one instance of its kind,
// owned by the form registry. Its close box closes it: the registry forgets
// it and it is destroyed, so the next showing starts afresh.
class Form : public QWidget {
    Q_OBJECT
public:
    // name: the object name; picture: the window icon's picture name;
    // the client area is width by height twips.
    Form(const QString& name, const QString& caption, const QString& picture, int width, int height);

signals:
    void closed(Form* form);

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace arkvel::ui
