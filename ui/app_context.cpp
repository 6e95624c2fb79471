#include "ui/app_context.h"

#include "core/errors.h"

#include <utility>

namespace arkvel::ui {

AppContext::AppContext(Launcher& launcherRef, QString folder, ShowInfoFn show, char sep)
    : launcher(launcherRef), appFolder(std::move(folder)), showInfo(std::move(show)), separator(sep) {}

bool AppContext::runCommand(const std::function<std::string()>& build) {
    try {
        const std::string strCommand = build();
        runScript.WriteRunBat(strCommand);
        launcher.StartRunBat();
        return true;
    } catch (const ActionError& error) {
        showInfo(QString::fromStdString(error.what()));
        return false;
    }
}

} // namespace arkvel::ui
