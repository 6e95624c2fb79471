#pragma once

#include "core/commands.h"
#include "create/source_preset.h"
#include "ui/form.h"

#include <QStringList>

#include <optional>
#include <string>

class QCheckBox;
class QFrame;
class QPushButton;
class QRadioButton;

namespace arkvel::ui {
struct AppContext;
} // namespace arkvel::ui

namespace arkvel::chooser {
class DriveList;
class FileList;
class FolderList;
} // namespace arkvel::chooser

namespace arkvel::create {

// Last step of the create wizard: one whole folder or a set of files of
// one folder, optionally with subfolders; "Create Archive" runs it. It opens
// and closes no window: it says what happened, and create_wizard.cpp
// decides what follows.
class frmQuell : public ui::Form {
    Q_OBJECT
public:
    explicit frmQuell(ui::AppContext& context);

    QRadioButton* optV;
    QRadioButton* optD;
    QFrame* Shape1;
    QFrame* Shape2;
    chooser::DriveList* DriveQ;
    chooser::FolderList* dirQuell;
    QCheckBox* optUV;
    chooser::FileList* FileQ;
    // The chosen file names of one run, gathered here before the command is
    // built, as the program always did; never shown. Intended.
    QStringList ListQ;
    QPushButton* cmdBack;
    QPushButton* cmdRun;

    // Starts with the sources chosen: "source folder" at the folder, or
    // "source file(s)" at the folder with those files selected.
    void choose(const SourcePreset& preset);
    // The sources it was started with, when it could show them.
    const std::optional<SourcePreset>& chosenSources() const { return preset_; }

signals:
    // "< Back" was pressed.
    void backRequested();
    // "Create Archive" started the archiver.
    void archiveStarted();

private:
    void cmdBack_Click();
    void cmdRun_Click();
    // The option string the run hands on: the wizard's and, when asked
    // for, the subfolder switch.
    std::string runOptions() const;
    // The create command for the chosen files (file mode) and options;
    // reads the widgets and the wizard strings, changes nothing.
    Command makeCommand(const QStringList& names, const std::string& options) const;
    // What "Create Archive" would run now, for its preview: never waits.
    Command previewCommand() const;

    ui::AppContext& context_;
    std::optional<SourcePreset> preset_;
};

} // namespace arkvel::create
