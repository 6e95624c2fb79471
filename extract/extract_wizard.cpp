#include "extract/extract_wizard.h"

#include "extract/list_archive.h"
#include "extract/open_archive.h"

#include "ui/app_context.h"
#include "core/commands.h"
#include "chooser/folder_chooser.h"

#include <QCoreApplication>

namespace arkvel::extract {
namespace {

// The context this file's texts are translated in.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(arkvel::extract::ExtractWizard)
};

// Shows the form with its lists at the archive, or says why it cannot.
template <class Form>
void ShowAt(ui::AppContext& context, chooser::DriveList* drives, chooser::FolderList* folders, chooser::FileList* files,
            const QString& folder, const QString& name) {
    if (!chooser::ShowPlace(drives, folders, files, folder, {name}))
        return context.showInfo(Text::tr("The folder %1 cannot be read.").arg(folder));
    context.forms.show<Form>();
    // The archive is what the dialog is about: the focus starts on it.
    files->setFocus();
}

} // namespace

void StartExtractWizard(ui::AppContext& context) { context.forms.show<frmOpen>(); }

void ShowListDialog(ui::AppContext& context) { context.forms.show<frmLOpen>(); }

void StartExtractWizard(ui::AppContext& context, const QString& folder, const QString& name) {
    auto* form = context.forms.get<frmOpen>();
    ShowAt<frmOpen>(context, form->DriveX, form->dirAOpen, form->FileX, folder, name);
}

void ShowListDialog(ui::AppContext& context, const QString& folder, const QString& name) {
    auto* form = context.forms.get<frmLOpen>();
    ShowAt<frmLOpen>(context, form->DriveL, form->dirALOpen, form->FileL, folder, name);
}

void TestArchive(ui::AppContext& context, const QString& folder, const QString& name) {
    context.runCommand([&] {
        return BuildTestCommand(context.appFolder,
                                JoinPath(folder.toStdString(), name.toStdString(), context.separator),
                                context.separator);
    });
}

} // namespace arkvel::extract
