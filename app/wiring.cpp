#include "app/wiring.h"

#include "create/create_wizard.h"
#include "extract/extract_wizard.h"

#include "ui/app_context.h"
#include "ui/main_window.h"

namespace arkvel::app {

void ConnectActions(ui::frmHaupt& window, ui::AppContext& context) {
    QObject::connect(&window, &ui::frmHaupt::createRequested, &window,
                     [&context] { create::StartCreateWizard(context); });
    QObject::connect(&window, &ui::frmHaupt::extractRequested, &window,
                     [&context] { extract::StartExtractWizard(context); });
    QObject::connect(&window, &ui::frmHaupt::listRequested, &window, [&context] { extract::ShowListDialog(context); });
}

} // namespace arkvel::app
