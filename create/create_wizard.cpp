#include "create/create_wizard.h"

#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"

#include "ui/app_context.h"

#include <QDir>
#include <QFileInfo>

namespace arkvel::create {
namespace {

// The order of the create wizard's windows, each a window of its own. The
// windows only say what the user pressed; this file alone decides what
// follows:
//
//   window        | pressed              | what follows
//   --------------+----------------------+-------------------------------------------
//   target step   | Options              | the options dialog opens over it; it stays
//   target step   | Next > (name taken)  | the source step, starting with the sources
//                 |                      | carried; the target step closes
//   options       | < Back               | the target step (made afresh when it was
//                 |                      | closed); the options dialog closes
//   source step   | < Back               | the target step (made afresh when it was
//                 |                      | closed), carrying the sources the source
//                 |                      | step started with; the source step closes
//   source step   | Create Archive (run) | the source step closes
//
// A closed window is destroyed and starts afresh when it comes again; the
// close box and Escape without a back button close a window and nothing
// follows.

void Link(ui::AppContext& context, frmZiel* target);
void Link(ui::AppContext& context, frmOptionen* options);
void Link(ui::AppContext& context, frmQuell* source);

// The wizard's window of that kind, made when it does not exist, its signals
// linked to the order once.
template <class T>
T* Step(ui::AppContext& context) {
    return context.forms.linked<T>([&context](T* form) { Link(context, form); });
}

// Shows the wizard's window of that kind, opening over the given window.
template <class T>
T* ShowStep(ui::AppContext& context, const QWidget* over) {
    Step<T>(context);
    return context.forms.show<T>(over);
}

void Link(ui::AppContext& context, frmZiel* target) {
    QObject::connect(target, &frmZiel::optionsRequested, target,
                     [&context, target] { ShowStep<frmOptionen>(context, target); });
    QObject::connect(target, &frmZiel::nextRequested, target, [&context, target] {
        auto* source = ShowStep<frmQuell>(context, target);
        if (const std::optional<SourcePreset>& sources = target->carriedSources())
            source->choose(*sources);
        context.forms.close<frmZiel>();
    });
}

void Link(ui::AppContext& context, frmOptionen* options) {
    QObject::connect(options, &frmOptionen::backRequested, options, [&context, options] {
        ShowStep<frmZiel>(context, options);
        context.forms.close<frmOptionen>();
    });
}

void Link(ui::AppContext& context, frmQuell* source) {
    QObject::connect(source, &frmQuell::backRequested, source, [&context, source] {
        ShowStep<frmZiel>(context, source)->carrySources(source->chosenSources());
        context.forms.close<frmQuell>();
    });
    QObject::connect(source, &frmQuell::archiveStarted, source, [&context] { context.forms.close<frmQuell>(); });
}

} // namespace

void StartCreateWizard(ui::AppContext& context) {
    context.strings.strOptions.clear();
    Step<frmOptionen>(context)->clearVolumeSize();
    auto* target = Step<frmZiel>(context);
    target->clearArchiveName();
    target->carrySources(std::nullopt);
    ShowStep<frmZiel>(context, nullptr);
}

void StartCreateWizard(ui::AppContext& context, const SourcePreset& preset) {
    StartCreateWizard(context);
    Step<frmZiel>(context)->carrySources(preset);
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
    auto* target = Step<frmZiel>(context);
    // A folder that cannot be listed leaves the step where it starts; the
    // user chooses another.
    target->showFolder(targetFolder);
    target->setArchiveName(name);
}

} // namespace arkvel::create
