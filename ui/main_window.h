#pragma once

#include "ui/path_request.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace arkvel::ui {

struct AppContext;

// The main window: the three actions, the info dialog, and program end.
// It says which action the user chose; the wizards do the rest.
class frmHaupt : public QMainWindow {
    Q_OBJECT
public:
    explicit frmHaupt(AppContext& context, QWidget* parent = nullptr);

signals:
    void createRequested();
    void extractRequested();
    void listRequested();
    // Paths were dropped on the window, to be looked up and opened: an
    // archive to extract or sources for a new archive. Emitted once the
    // drop is over.
    void pathsDropped(const QList<ui::GivenPath>& paths);
    // The program must end now; the run script has been deleted.
    void programEnd();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void mnuInfo_Click();
    // Shows what dropping the dragged data would do: the cursor, the button
    // of the action pressed, and a hint.
    void showDrag(QDropEvent* event);
    void endDrag();

    AppContext& context_;
    // What the drag under way asks for, once looked up.
    PathRequest dragged_;
    // Counts drags, so that a lookup answering late is told from the current one.
    int drag_ = 0;
    QLabel* lblHeader;
    QLabel* imgCreate;
    QPushButton* cmdErstellen;
    QLabel* imgXtract;
    QPushButton* cmdEntpacken;
    QLabel* imgList;
    QPushButton* cmdList;
    QLabel* lblCredit;
    QLabel* imgSide;
    QAction* mnuEnd;
    QMenu* mnuFunc;
    QAction* mnuCreate;
    QAction* mnuExtr;
    QAction* mnuList;
    QAction* mnuInfo;
};

} // namespace arkvel::ui
