// Renders every window of the program into docs/screenshots, each in a
// state a user would see it in, on a small demonstration folder.
//   arkvel_screenshots [--dark] OUTPUT_FOLDER
// --dark takes the pictures under a dark palette, as a dark desktop theme
// gives one.

#include "ui/app_context.h"
#include "chooser/file_list.h"
#include "chooser/folder_list.h"
#include "ui/info_dialog.h"
#include "ui/main_window.h"
#include "app/wiring.h"

#include "extract/extract_to.h"
#include "extract/extract_wizard.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"
#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"

#include "core/launcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Pictures are taken before anything would run.
class NoConsole : public arkvel::Launcher {
public:
    void StartRunBat(const arkvel::ConsoleJob&) override {}
};

void Save(QWidget* window, const QString& folder, const QString& name) {
    window->show();
    window->activateWindow();
    // Active, so that the picture shows where the focus is.
    QElapsedTimer waited;
    waited.start();
    while (QApplication::activeWindow() != window && waited.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    QApplication::processEvents();
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!window->grab().save(file))
        std::fprintf(stderr, "could not save %s\n", qPrintable(file));
}

void Select(QListView* list, const QStringList& names) {
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (names.contains(index.data().toString()))
            list->selectionModel()->select(index, QItemSelectionModel::Select);
    }
}

void MakeDemoFolder(const QString& root) {
    const QStringList files{"Documents/letter.odt", "Documents/budget.ods",     "Documents/notes.txt",
                            "Pictures/beach.jpg",   "Pictures/harbour.jpg",     "Pictures/sunset.jpg",
                            "Archives/photos.qzm",  "Archives/backup-2026.qzm", "Archives/readme.txt"};
    for (const QString& file : files) {
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + file).path());
        QFile out(root + QLatin1Char('/') + file);
        out.open(QIODevice::WriteOnly);
    }
    QDir().mkpath(root + QStringLiteral("/Restore"));
}

} // namespace

void UseDarkPalette() {
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Button, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEE));
    dark.setColor(QPalette::Highlight, QColor(0x3D, 0x7A, 0xD6));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(0x45, 0x45, 0x45));
    dark.setColor(QPalette::ToolTipText, QColor(0xEE, 0xEE, 0xEE));
    QApplication::setPalette(dark);
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.value(0) == QStringLiteral("--dark")) {
        UseDarkPalette();
        arguments.removeFirst();
    }
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: arkvel_screenshots [--dark] OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QDir(arguments[0]).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir demo;
    const QString home = demo.path() + QStringLiteral("/home");
    MakeDemoFolder(home);
    QDir::setCurrent(home);

    NoConsole console;
    arkvel::ui::AppContext context(
        console, "/opt/arkvel", [](const QString&) {}, '/');
    arkvel::ui::frmHaupt window(context);
    arkvel::app::ConnectActions(window, context);
    Save(&window, out, QStringLiteral("main-window"));
    Save(context.forms.show<arkvel::ui::frmInfo>(), out, QStringLiteral("info"));

    window.findChild<QPushButton*>(QStringLiteral("cmdErstellen"))->click();
    auto* target = context.forms.find<arkvel::create::frmZiel>();
    target->txtDateiname->setText(QStringLiteral("holiday"));
    Save(target, out, QStringLiteral("create-target"));

    auto* options = context.forms.show<arkvel::create::frmOptionen>();
    options->optCrypt[1]->setChecked(true);
    options->optComp[1]->setChecked(true);
    options->txtMV->setText(QStringLiteral("1420"));
    Save(options, out, QStringLiteral("create-options"));

    auto* source = context.forms.show<arkvel::create::frmQuell>();
    source->optD->setChecked(true);
    source->dirQuell->setPath(home + QStringLiteral("/Pictures"));
    source->FileQ->setPath(home + QStringLiteral("/Pictures"));
    Select(source->FileQ, {QStringLiteral("beach.jpg"), QStringLiteral("sunset.jpg")});
    Save(source, out, QStringLiteral("create-source"));

    auto* open = context.forms.show<arkvel::extract::frmOpen>();
    open->dirAOpen->setPath(home + QStringLiteral("/Archives"));
    open->FileX->setPath(home + QStringLiteral("/Archives"));
    Select(open->FileX, {QStringLiteral("photos.qzm")});
    Save(open, out, QStringLiteral("extract-open"));

    auto* xtra = context.forms.show<arkvel::extract::frmXtra>();
    xtra->optPath->setChecked(true);
    Save(xtra, out, QStringLiteral("extract-to"));

    auto* list = context.forms.show<arkvel::extract::frmLOpen>();
    list->dirALOpen->setPath(home + QStringLiteral("/Archives"));
    list->FileL->setPath(home + QStringLiteral("/Archives"));
    Select(list->FileL, {QStringLiteral("backup-2026.qzm")});
    Save(list, out, QStringLiteral("list"));
    return 0;
}
