#include "app/wiring.h"

#include "ui/app_context.h"
#include "ui/main_window.h"

#include "core/launcher.h"
#include "core/native.h"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Arkvel Archiver"));
    QApplication::setDesktopFileName(QStringLiteral("arkvel"));

    const QString appFolder = QDir::toNativeSeparators(QApplication::applicationDirPath());
    const auto launcher = arkvel::MakePlatformLauncher(appFolder.toStdString());
    arkvel::ui::AppContext context(*launcher, appFolder, arkvel::ui::ShowMessageBox, arkvel::NativeSeparator());

    arkvel::ui::frmHaupt frmHaupt(context);
    arkvel::app::ConnectActions(frmHaupt, context);
    QObject::connect(&frmHaupt, &arkvel::ui::frmHaupt::programEnd, &app, &QApplication::quit);
    // A session that ends takes the program down without closing the window.
    QObject::connect(&app, &QApplication::aboutToQuit, [&] { context.runScript.DeleteRunBat(); });
    frmHaupt.show();
    return QApplication::exec();
}
