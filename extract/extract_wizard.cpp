#include "extract_wizard.h"

#include "list_archive.h"
#include "open_archive.h"

#include "app_context.h"

namespace arkvel::extract {

void StartExtractWizard(ui::AppContext& context) { context.forms.show<frmOpen>(); }

void ShowListDialog(ui::AppContext& context) { context.forms.show<frmLOpen>(); }

} // namespace arkvel::extract
