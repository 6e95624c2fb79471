/*
 * Carries out form actions for AppContext. attempt turns an ActionError into a message through
 * showInfo and an ActionCancelled into a quiet false. runCommands builds the commands, captions
 * the console and hands the written run script to the launcher, all inside attempt.
 */
#include "ui/app_context.h"

#include "core/console_title.h"
#include "core/errors.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace arkvel::ui {
namespace {

// The console window's words, translated here: the caption is made where
// no translation reaches.
struct Text {
    // Gives tr() the context arkvel::ui::Console, under which these caption words are translated.
    Q_DECLARE_TR_FUNCTIONS(arkvel::ui::Console)
};

CaptionWords TranslatedCaptionWords() {
    //: The console window's title and heading; %1 is one archive or several, separated by commas.
    return {Text::tr("Create %1").toStdString(), Text::tr("Extract %1").toStdString(),
            Text::tr("List %1").toStdString(), Text::tr("Test %1").toStdString()};
}

} // namespace

AppContext::AppContext(Launcher& launcherRef, std::string folder, ShowInfoFn show, char sep)
    : launcher(launcherRef), appFolder(std::move(folder)), showInfo(std::move(show)), separator(sep) {}

bool AppContext::runCommand(const std::function<Command()>& build) {
    return runCommands([&build] { return std::vector{build()}; });
}

bool AppContext::attempt(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const ActionCancelled&) {
        return false;
    } catch (const ActionError& error) {
        showInfo(QString::fromStdString(error.what()));
        return false;
    }
}

bool AppContext::runCommands(const std::function<std::vector<Command>()>& build, const std::string& note) {
    return attempt([&] {
        const std::vector<Command> commands = build();
        ConsoleCaption caption = CaptionFor(commands, separator, TranslatedCaptionWords());
        if (!note.empty()) {
            caption.title += " (" + note + ")";
            caption.heading += caption.heading.empty() ? note : "\n" + note;
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        // A single command uses WriteRunBat's single-command form. Without a primary screen the
        // scale is taken as 1.0.
        ConsoleJob job{commands.size() == 1 ? runScript.WriteRunBat(commands.front()) : runScript.WriteRunBat(commands),
                       caption.title, caption.heading, screen != nullptr ? screen->devicePixelRatio() : 1.0};
        launcher.StartRunBat(job);
    });
}

} // namespace arkvel::ui
