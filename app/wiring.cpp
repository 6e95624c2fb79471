#include "app/wiring.h"

#include "create/create_wizard.h"
#include "extract/extract_wizard.h"

#include "ui/app_context.h"
#include "ui/main_window.h"
#include "ui/path_request.h"

namespace arkvel::app {

void ConnectActions(ui::frmHaupt& window, ui::AppContext& context) {
    QObject::connect(&window, &ui::frmHaupt::createRequested, &window,
                     [&context] { create::StartCreateWizard(context); });
    QObject::connect(&window, &ui::frmHaupt::extractRequested, &window,
                     [&context] { extract::StartExtractWizard(context); });
    QObject::connect(&window, &ui::frmHaupt::listRequested, &window, [&context] { extract::ShowListDialog(context); });
    QObject::connect(&window, &ui::frmHaupt::pathsDropped, &window,
                     [&context](const ui::PathRequest& request) { OpenPaths(context, request); });
}

void OpenPaths(ui::AppContext& context, const ui::PathRequest& request) {
    using Kind = ui::PathRequest::Kind;
    switch (request.kind) {
        case Kind::Archive:
            return extract::StartExtractWizard(context, request.folder, request.names.value(0));
        case Kind::SourceFolder:
            return create::StartCreateWizard(context, create::SourcePreset{true, request.folder, {}});
        case Kind::SourceFiles:
            return create::StartCreateWizard(context, create::SourcePreset{false, request.folder, request.names});
        case Kind::Refused:
            return context.showInfo(request.problem);
    }
}

void CompressPaths(ui::AppContext& context, const ui::PathRequest& request) {
    using Kind = ui::PathRequest::Kind;
    switch (request.kind) {
        case Kind::Archive:
        case Kind::SourceFiles:
            return create::StartCompressWizard(context, create::SourcePreset{false, request.folder, request.names});
        case Kind::SourceFolder:
            return create::StartCompressWizard(context, create::SourcePreset{true, request.folder, {}});
        case Kind::Refused:
            return context.showInfo(request.problem);
    }
}

} // namespace arkvel::app
