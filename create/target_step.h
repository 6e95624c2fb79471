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
// archive, and its name without extension.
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
    // Sources the source step starts with; none when started from the main window.
    std::optional<SourcePreset> sourcePreset;

private:
    void cmdOpt_Click();
    void cmdWeiter_Click();

    ui::AppContext& context_;
};

} // namespace arkvel::create
