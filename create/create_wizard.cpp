#include "create/create_wizard.h"

#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"

#include "ui/app_context.h"

#include "chooser/folder_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace arkvel::create {

void StartCreateWizard(ui::AppContext& context) {
    context.strings.strOptions.clear();
    context.forms.get<frmOptionen>()->txtMV->clear();
    auto* target = context.forms.get<frmZiel>();
    target->txtDateiname->clear();
    target->sourcePreset.reset();
    context.forms.show<frmZiel>();
}

void StartCreateWizard(ui::AppContext& context, const SourcePreset& preset) {
    StartCreateWizard(context);
    context.forms.get<frmZiel>()->sourcePreset = preset;
    // A source step already open takes the sources at once.
    if (auto* source = context.forms.find<frmQuell>())
        source->choose(preset);
}

void StartCompressWizard(ui::AppContext& context, const SourcePreset& preset) {
    StartCreateWizard(context, preset);
    QString targetFolder = preset.folder;
    QString name;
    if (preset.wholeFolder) {
        const QFileInfo folder(QDir::fromNativeSeparators(preset.folder));
        name = folder.fileName();
        if (!name.isEmpty())
            targetFolder = QDir::toNativeSeparators(folder.absolutePath());
    } else if (!preset.names.isEmpty()) {
        name = QFileInfo(preset.names.constFirst()).completeBaseName();
        if (name.isEmpty())
            name = preset.names.constFirst();
    }
    auto* target = context.forms.get<frmZiel>();
    // A folder that cannot be listed leaves the step where it starts; the
    // user chooses another.
    chooser::ShowPlace(target->DriveZ, target->dirZiel, nullptr, targetFolder);
    target->txtDateiname->setText(name);
}

} // namespace arkvel::create
