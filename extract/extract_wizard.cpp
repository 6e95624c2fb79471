#include "extract/extract_wizard.h"

#include "extract/list_archive.h"
#include "extract/open_archive.h"

#include "ui/app_context.h"

namespace arkvel::extract {

void StartExtractWizard(ui::AppContext& context) { context.forms.show<frmOpen>(); }

void ShowListDialog(ui::AppContext& context) { context.forms.show<frmLOpen>(); }

} // namespace arkvel::extract
