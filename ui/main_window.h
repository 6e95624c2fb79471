#pragma once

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
    // The program must end now; the run script has been deleted.
    void programEnd();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void mnuInfo_Click();

    AppContext& context_;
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
