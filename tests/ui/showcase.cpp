// Every window of the program open at once, for tools that look at the
// program from outside (the AT-SPI walk). Nothing is ever started: the
// console launcher only counts. Runs until it is ended.
//   arkvel_showcase FOLDER   (FOLDER becomes the current folder)

#include "ui/app_context.h"
#include "ui/info_dialog.h"
#include "ui/main_window.h"
#include "app/wiring.h"

#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"

#include "core/launcher.h"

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
    window.show();
    context.forms.show<arkvel::ui::frmInfo>();
    context.forms.show<arkvel::create::frmZiel>();
    context.forms.show<arkvel::create::frmOptionen>();
    context.forms.show<arkvel::create::frmQuell>();
    context.forms.show<arkvel::extract::frmOpen>();
    context.forms.show<arkvel::extract::frmXtra>();
    context.forms.show<arkvel::extract::frmLOpen>();
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
