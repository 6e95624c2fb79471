#pragma once

#include "form.h"

class QLabel;
class QPushButton;

namespace arkvel::ui {
struct AppContext;
class DriveList;
class FileList;
class FolderList;
} // namespace arkvel::ui

namespace arkvel::extract {

// First step of the extract wizard: the archive to extract. Only hidden
// after "Next >", so it keeps its folder and selection.
class frmOpen : public ui::Form {
    Q_OBJECT
public:
    explicit frmOpen(ui::AppContext& context);

    QLabel* lblAOpen;
    ui::DriveList* DriveX;
    ui::FolderList* dirAOpen;
    ui::FileList* FileX;
    QPushButton* cmdWeiter;

private:
    void cmdWeiter_Click();

    ui::AppContext& context_;
};

} // namespace arkvel::extract
