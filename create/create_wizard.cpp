#include "create/create_wizard.h"

#include "create/options_dialog.h"
#include "create/target_step.h"

#include "ui/app_context.h"

#include <QLineEdit>

namespace arkvel::create {

void StartCreateWizard(ui::AppContext& context) {
    context.strings.strOptions.clear();
    context.forms.get<frmOptionen>()->txtMV->clear();
    context.forms.get<frmZiel>()->txtDateiname->clear();
    context.forms.show<frmZiel>();
}

} // namespace arkvel::create
