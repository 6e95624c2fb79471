#pragma once

#include "chooser/waiting.h"
#include "core/commands.h"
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

// Chooses an archive and lists its contents in a console window.
// extract_wizard.cpp hides it after each run, so it keeps its folder and
// selection.
class frmLOpen : public ui::Form {
    Q_OBJECT
public:
    explicit frmLOpen(ui::AppContext& context);

    QLabel* lblALOpen;
    chooser::DriveList* DriveL;
    chooser::FolderList* dirALOpen;
    chooser::FileList* FileL;
    QPushButton* cmdList;

    // Lists the archive's folder with the archive selected; false when the
    // folder cannot be listed.
    bool selectArchive(const QString& folder, const QString& name);
    // Puts the focus on the archive list.
    void focusArchive();

signals:
    // "List it!" started the archiver.
    void listingStarted();

private:
    void cmdList_Click();
    // What "List it!" runs; reads the widgets and the wizard strings, changes
    // nothing. With Waiting::Never it refuses a list still being read.
    Command makeCommand(chooser::Waiting waiting) const;

    ui::AppContext& context_;
};

} // namespace arkvel::extract
