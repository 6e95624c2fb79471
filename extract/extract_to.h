#pragma once

#include "ui/form.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace arkvel::ui {
struct AppContext;
} // namespace arkvel::ui

namespace arkvel::chooser {
class DriveList;
class FolderList;
} // namespace arkvel::chooser

namespace arkvel::extract {

// Second step of the extract wizard: where the archive's contents go;
// "Extract it!" runs the extraction and closes the dialog.
class frmXtra : public ui::Form {
    Q_OBJECT
public:
    explicit frmXtra(ui::AppContext& context);

    QLabel* lblEntp;
    chooser::DriveList* DriveE;
    chooser::FolderList* dirEntp;
    QCheckBox* optaV;
    QCheckBox* optPath;
    QPushButton* cmdEntp;

private:
    void cmdEntp_Click();

    ui::AppContext& context_;
};

} // namespace arkvel::extract
