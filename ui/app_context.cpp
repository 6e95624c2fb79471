#include "ui/app_context.h"

#include "core/console_title.h"
#include "core/errors.h"

#include <utility>

namespace arkvel::ui {

AppContext::AppContext(Launcher& launcherRef, std::string folder, ShowInfoFn show, char sep)
    : launcher(launcherRef), appFolder(std::move(folder)), showInfo(std::move(show)), separator(sep) {}

bool AppContext::runCommand(const std::function<Command()>& build) {
    try {
        const Command strCommand = build();
        const ConsoleCaption caption = CaptionFor(strCommand, separator);
        ConsoleJob job{runScript.WriteRunBat(strCommand), caption.title, caption.heading};
        launcher.StartRunBat(job);
        return true;
    } catch (const ActionCancelled&) {
        return false;
    } catch (const ActionError& error) {
        showInfo(QString::fromStdString(error.what()));
        return false;
    }
}

} // namespace arkvel::ui
