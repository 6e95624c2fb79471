#pragma once

#include "create/source_preset.h"
#include "ui/form.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace arkvel::ui {
struct AppContext;
} // namespace arkvel::ui

namespace arkvel::chooser {
class DriveList;
class FolderList;
} // namespace arkvel::chooser

namespace arkvel::create {

// First step of the create wizard: the folder that will hold the new
// archive, and its name without extension. It opens no other window: it
// says what was pressed, and create_wizard.cpp decides what follows.
class frmZiel : public ui::Form {
    Q_OBJECT
public:
    explicit frmZiel(ui::AppContext& context);

    QLabel* lblZiel;
    chooser::DriveList* DriveZ;
    chooser::FolderList* dirZiel;
    QLabel* lblDatN;
    QLineEdit* txtDateiname;
    QPushButton* cmdOpt;
    QLabel* lblHinweis;
    QPushButton* cmdWeiter;

    // Empties the name field (an edit the user can undo), or proposes a name.
    void clearArchiveName();
    void setArchiveName(const QString& name);
    // Lists the folder; a folder that cannot be listed leaves the lists
    // where they are.
    void showFolder(const QString& folder);
    // Sources the source step starts with, carried past this step; none
    // when the wizard was started from the main window.
    void carrySources(const std::optional<SourcePreset>& sources) { sources_ = sources; }
    const std::optional<SourcePreset>& carriedSources() const { return sources_; }

signals:
    // "Options" was pressed.
    void optionsRequested();
    // "Next >" was pressed, and the folder and name were taken: strTarget
    // holds the archive's path.
    void nextRequested();

private:
    void cmdOpt_Click();
    void cmdWeiter_Click();

    ui::AppContext& context_;
    std::optional<SourcePreset> sources_;
};

} // namespace arkvel::create
