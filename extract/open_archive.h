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

// First step of the extract wizard: the archive to extract. It opens no
// other window: it says what was pressed, and extract_wizard.cpp decides
// what follows.
class frmOpen : public ui::Form {
    Q_OBJECT
public:
    explicit frmOpen(ui::AppContext& context);

    QLabel* lblAOpen;
    chooser::DriveList* DriveX;
    chooser::FolderList* dirAOpen;
    chooser::FileList* FileX;
    QPushButton* cmdWeiter;

    // Lists the archive's folder with the archive selected; false when the
    // folder cannot be listed.
    bool selectArchive(const QString& folder, const QString& name);
    // Puts the focus on the archive list.
    void focusArchive();

signals:
    // "Next >" was pressed with an archive chosen: strArchive holds its path.
    void nextRequested();

private:
    void cmdWeiter_Click();

    ui::AppContext& context_;
};

} // namespace arkvel::extract
