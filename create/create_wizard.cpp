#include "create/create_wizard.h"

#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"

#include "ui/app_context.h"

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

} // namespace arkvel::create
