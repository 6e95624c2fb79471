#pragma once

#include "ui/form.h"

class QLabel;
class QPushButton;

namespace arkvel::ui {
struct AppContext;
} // namespace arkvel::ui

namespace arkvel::chooser {
class DriveList;
class FileList;
class FolderList;
} // namespace arkvel::chooser

namespace arkvel::extract {

// First step of the extract wizard: the archive to extract. Only hidden
// after "Next >", so it keeps its folder and selection.
class frmOpen : public ui::Form {
    Q_OBJECT
public:
    explicit frmOpen(ui::AppContext& context);

    QLabel* lblAOpen;
    chooser::DriveList* DriveX;
    chooser::FolderList* dirAOpen;
    chooser::FileList* FileX;
    QPushButton* cmdWeiter;

private:
    void cmdWeiter_Click();

    ui::AppContext& context_;
};

} // namespace arkvel::extract
