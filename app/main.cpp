#include "app/command_line.h"
#include "app/font_warmup.h"
#include "app/one_click.h"
#include "app/program_end.h"
#include "app/wiring.h"

#include "ui/app_context.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/program_style.h"

#include "core/launcher.h"
#include "core/native.h"
#include "core/program_folder.h"

#include <QApplication>
#include <QTimer>

#include <functional>

int main(int argc, char* argv[]) {
    // Read before any window system is touched: --help and --version work
    // without a display.
    const arkvel::app::CommandLine commandLine = arkvel::app::ParseCommandLine(
        arkvel::app::ProgramArguments(argc, argv), arkvel::app::ArgumentsNotText(argc, argv));
    if (commandLine.exitStatus) {
        const QString language =
            arkvel::ui::ChooseLanguage(arkvel::ui::UserLanguages(), arkvel::ui::ShippedLanguages());
        if (language.isEmpty()) {
            arkvel::app::PrintCommandLineText(commandLine);
            return *commandLine.exitStatus;
        }
        // Translations need an application object; it is made only here, so
        // a normal start pays nothing for the help's language.
        int coreArgc = 1;
        char* coreArgv[] = {argv[0], nullptr};
        QCoreApplication core(coreArgc, coreArgv);
        arkvel::ui::UseLanguage(language);
        const arkvel::app::CommandLine translated = arkvel::app::ParseCommandLine(
            arkvel::app::ProgramArguments(argc, argv), arkvel::app::ArgumentsNotText(argc, argv));
        arkvel::app::PrintCommandLineText(translated);
        return *translated.exitStatus;
    }
    arkvel::app::ProcessEnd processEnd;
    arkvel::app::FontWarmup fonts;
    // The application object gets the program's name alone: every argument
    // is the program's own (a path, after "--" always), and Qt's settings
    // come from the environment only. A file named "-platformpluginpath"
    // in a folder others may write must never load a library.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    arkvel::ui::UseLanguage(arkvel::ui::ChooseLanguage(arkvel::ui::UserLanguages(), arkvel::ui::ShippedLanguages()));
    fonts.wait();
    QApplication::setApplicationName(QStringLiteral("Arkvel Archiver"));
    QApplication::setDesktopFileName(QStringLiteral("arkvel"));
    arkvel::ui::InstallProgramStyle();

    // Taken from the program's real path as the system names it: a folder
    // name that is not valid text must still reach the archiver intact.
    const arkvel::ProgramFolder appFolder = arkvel::FindProgramFolder();
    arkvel::ui::AppContext* contextForReports = nullptr;
    // A terminal that fails after its start is found out on the launcher's
    // own thread; the message is shown on the main thread.
    const auto launcher =
        arkvel::MakePlatformLauncher(appFolder.folder, [&app, &contextForReports](const std::string& message) {
            QMetaObject::invokeMethod(
                &app,
                [&contextForReports, message] {
                    if (contextForReports != nullptr)
                        contextForReports->showInfo(QString::fromStdString(message));
                },
                Qt::QueuedConnection);
        });
    arkvel::ui::AppContext context(*launcher, appFolder.folder, arkvel::ui::ShowMessageBox, arkvel::NativeSeparator());
    contextForReports = &context;

    arkvel::ui::frmHaupt frmHaupt(context);
    arkvel::app::ConnectActions(frmHaupt, context);
    QObject::connect(&frmHaupt, &arkvel::ui::frmHaupt::programEnd, &app, &QApplication::quit);
    arkvel::app::CloseOnSessionEnd(frmHaupt);
    // A session that ends takes the program down without closing the window.
    QObject::connect(&app, &QApplication::aboutToQuit, [&] {
        context.runScript.DeleteRunBat();
        contextForReports = nullptr;
    });
    if (arkvel::app::RunsWithoutWindow(commandLine)) {
        // A one-click action: its console alone, and the program ends once
        // the console has its script or the user has read why not.
        QApplication::setQuitOnLastWindowClosed(false);
        std::function<void()> finish = [&finish] {
            // A message still open is read to its end first.
            if (QApplication::activeModalWidget() != nullptr)
                return QTimer::singleShot(100, finish);
            QApplication::quit();
        };
        QTimer::singleShot(
            0, [&context, &commandLine, &finish] { arkvel::app::RunWithoutWindow(context, commandLine, finish); });
        return processEnd.arm(QApplication::exec());
    }
    frmHaupt.show();
    if (!appFolder.problem.empty())
        QTimer::singleShot(0, &frmHaupt,
                           [&context, &appFolder] { context.showInfo(QString::fromStdString(appFolder.problem)); });
    // The main window first, where the window manager puts it, then what
    // the command line asks for, centred over it.
    arkvel::app::WhenOnScreen(frmHaupt,
                              [&context, &commandLine] { arkvel::app::OpenFromCommandLine(context, commandLine); });
    return processEnd.arm(QApplication::exec());
}
