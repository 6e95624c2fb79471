#pragma once

#include "core/commands.h"
#include "core/launcher.h"
#include "core/run_script.h"
#include "core/wizard_strings.h"
#include "ui/form_registry.h"
#include "ui/show_info.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace arkvel::ui {

// Everything the forms share for one run of the program: the wizard
// strings, the run script, the console launcher, the application folder
// and the way to tell the user something. Tests build their own.
struct AppContext {
    AppContext(Launcher& launcher, std::string appFolder, ShowInfoFn showInfo, char separator);

    WizardStrings strings;
    RunScript runScript;
    Launcher& launcher;
    // As the system names it: bytes on POSIX, UTF-8 on Windows.
    std::string appFolder;
    ShowInfoFn showInfo;
    char separator;
    // How long a command waits quietly for a file list still being read
    // before a small dialog says so and offers to call it off.
    std::chrono::milliseconds listWait{1000};
    FormRegistry forms{*this};

    // Carries out one step of a form's action. The one place where its
    // problems are caught: an ActionError is told through showInfo, an
    // ActionCancelled (the user called a wait off) ends it silently.
    // Returns whether the step went through.
    bool attempt(const std::function<void()>& step);
    // Builds a command line, writes it into the run script and starts it.
    // Any failure is told through showInfo; returns whether it started.
    bool runCommand(const std::function<Command()>& build);
    // The same for several commands run in turn by one script. A note, when
    // given, follows the console's title and heading.
    bool runCommands(const std::function<std::vector<Command>()>& build, const std::string& note = {});
};

} // namespace arkvel::ui
