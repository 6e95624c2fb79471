#pragma once

#include "chooser/waiting.h"
#include "core/commands.h"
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
// "Extract it!" runs the extraction, and extract_wizard.cpp closes the
// dialog.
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

signals:
    // "Extract it!" started the archiver.
    void extractionStarted();

private:
    void cmdEntp_Click();
    // What "Extract it!" runs; reads the widgets and the wizard strings, changes
    // nothing. With Waiting::Never it refuses a list still being read.
    Command makeCommand(chooser::Waiting waiting) const;

    ui::AppContext& context_;
};

} // namespace arkvel::extract
