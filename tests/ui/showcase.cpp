// Every window of the program open at once, for tools that look at the
// program from outside (the AT-SPI walk). Nothing is ever started: the
// console launcher only counts. Runs until it is ended.
//   arkvel_showcase FOLDER   (FOLDER becomes the current folder)

#include "app/wiring.h"
#include "core/launcher.h"
#include "tests/gui_support/program_windows.h"
#include "ui/app_context.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

class NoConsole : public arkvel::Launcher {
public:
    void StartRunBat(const arkvel::ConsoleJob&) override {}
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: arkvel_showcase FOLDER\n");
        return 2;
    }
    NoConsole console;
    arkvel::ui::AppContext context(
        console, "/opt/arkvel", [](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }, '/');
    arkvel::ui::frmHaupt window(context);
    arkvel::app::ConnectActions(window, context);
    for (const arkvel::testing::ProgramWindow& each : arkvel::testing::ProgramWindows())
        each.show(context, window);
    // How many windows the walk is to find.
    std::printf("ready %zu\n", arkvel::testing::ProgramWindows().size());
    std::fflush(stdout);
    return QApplication::exec();
}
