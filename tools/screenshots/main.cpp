// Renders every window of the program into docs/screenshots, each in a
// state a user would see it in, on a small demonstration folder.
//   arkvel_screenshots [--dark] [--language LANGUAGE] OUTPUT_FOLDER
// --dark takes the pictures under a dark palette, as a dark desktop theme
// gives one; --language takes the main window and the create wizard in one
// of the shipped languages ("de", "pt_BR").

#include "app/wiring.h"
#include "chooser/file_list.h"
#include "chooser/folder_list.h"
#include "core/launcher.h"
#include "create/options_dialog.h"
#include "create/source_step.h"
#include "create/target_step.h"
#include "extract/extract_to.h"
#include "extract/list_archive.h"
#include "extract/open_archive.h"
#include "tests/gui_support/event_wait.h"
#include "tests/gui_support/program_windows.h"
#include "ui/app_context.h"
#include "ui/language.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Pictures are taken before anything would run.
class NoConsole : public arkvel::Launcher {
public:
    // Ignores the job, so no action triggered while a window is prepared can start a console.
    void StartRunBat(const arkvel::ConsoleJob&) override {}
};

// Shows and activates the window, waits for it to become active, then grabs it into
// folder/name.png; a failure is only reported on stderr and the run carries on.
void Save(QWidget* window, const QString& folder, const QString& name) {
    window->show();
    window->activateWindow();
    // Active, so that the picture shows where the focus is.
    if (!arkvel::testing::ProcessEventsUntilActive(window))
        std::fprintf(stderr, "%s did not become the active window\n", qPrintable(window->objectName()));
    // One more pass so paints and layout changes queued by the activation land before the grab.
    QApplication::processEvents();
    const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    if (!window->grab().save(file))
        std::fprintf(stderr, "could not save %s\n", qPrintable(file));
}

// Adds each row whose display text is one of names to the selection; other rows keep their state,
// and names the model lacks are ignored.
void Select(QListView* list, const QStringList& names) {
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        if (names.contains(index.data().toString()))
            list->selectionModel()->select(index, QItemSelectionModel::Select);
    }
}

// Creates the demonstration tree: empty files in Documents, Pictures and Archives, plus an empty
// Restore folder.
void MakeDemoFolder(const QString& root) {
    const QStringList files{"Documents/letter.odt", "Documents/budget.ods",     "Documents/notes.txt",
                            "Pictures/beach.jpg",   "Pictures/harbour.jpg",     "Pictures/sunset.jpg",
                            "Archives/photos.qzm",  "Archives/backup-2026.qzm", "Archives/readme.txt"};
    for (const QString& file : files) {
        // Makes the file's parent first, e.g. root/Documents for "Documents/letter.odt".
        QDir().mkpath(QFileInfo(root + QLatin1Char('/') + file).path());
        QFile out(root + QLatin1Char('/') + file);
        // Opening for writing creates the empty file; it closes when out leaves scope.
        out.open(QIODevice::WriteOnly);
    }
    QDir().mkpath(root + QStringLiteral("/Restore"));
}

} // namespace

void UseDarkPalette() {
    // Fusion draws with the application palette, so the colours set below show in every widget.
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
    // value(0) yields an empty string on an empty list, so no argument check is needed first;
    // --dark is only seen in first place.
    if (arguments.value(0) == QStringLiteral("--dark")) {
        UseDarkPalette();
        arguments.removeFirst();
    }
    QString language;
    // The language is only taken when a value follows it, and only after any --dark.
    if (arguments.value(0) == QStringLiteral("--language") && arguments.size() > 1) {
        language = arguments.value(1);
        arguments = arguments.mid(2);
        // An unknown language ends the run with 2 before any window is made.
        if (!arkvel::ui::UseLanguage(language)) {
            std::fprintf(stderr, "%s is not a shipped language\n", qPrintable(language));
            return 2;
        }
    }
    if (arguments.size() != 1) {
        std::fprintf(stderr, "usage: arkvel_screenshots [--dark] [--language LANGUAGE] OUTPUT_FOLDER\n");
        return 2;
    }
    const QString out = QDir(arguments[0]).absolutePath();
    QDir().mkpath(out);
    // The demonstration folder is removed when demo goes out of scope at the end of main.
    QTemporaryDir demo;
    const QString home = demo.path() + QStringLiteral("/home");
    MakeDemoFolder(home);
    // Anything resolved against the current folder now lands inside the demonstration tree.
    QDir::setCurrent(home);

    NoConsole console;
    arkvel::ui::AppContext context(
        console, "/opt/arkvel", [](const QString&) {}, '/');
    arkvel::ui::frmHaupt window(context);
    // Wired before any window is shown, so the windows opened below are reached with the actions
    // connected.
    arkvel::app::ConnectActions(window, context);

    // Each window's picture, and the state it is shown in.
    struct Picture {
        QString file;
        std::function<void(QWidget*)> prepare;
    };
    const auto nothing = [](QWidget*) {};
    // Keyed by the window names ProgramWindows reports; each entry gives the PNG base name and a
    // function that puts the window into its pictured state before saving.
    const std::map<QString, Picture> pictures{
        {"frmHaupt", {"main-window", nothing}},
        {"frmInfo", {"info", nothing}},
        {"frmZiel",
         {"create-target",
          [](QWidget* form) {
              // The cast relies on the window shown for this key being of this type.
              static_cast<arkvel::create::frmZiel*>(form)->txtDateiname->setText(QStringLiteral("holiday"));
          }}},
        {"frmOptionen",
         {"create-options",
          [](QWidget* form) {
              auto* options = static_cast<arkvel::create::frmOptionen*>(form);
              // Selects the option at index 1 in both option groups.
              options->optCrypt[1]->setChecked(true);
              options->optComp[1]->setChecked(true);
              options->txtMV->setText(QStringLiteral("1420"));
          }}},
        {"frmQuell",
         {"create-source",
          [&](QWidget* form) {
              // Captures home by reference; home lives until main returns, after every prepare has
              // run.
              auto* source = static_cast<arkvel::create::frmQuell*>(form);
              source->optD->setChecked(true);
              source->dirQuell->setPath(home + QStringLiteral("/Pictures"));
              source->FileQ->setPath(home + QStringLiteral("/Pictures"));
              // The file list is pointed at Pictures first, so the rows to select are present.
              Select(source->FileQ, {QStringLiteral("beach.jpg"), QStringLiteral("sunset.jpg")});
          }}},
        {"frmOpen",
         {"extract-open",
          [&](QWidget* form) {
              auto* open = static_cast<arkvel::extract::frmOpen*>(form);
              open->dirAOpen->setPath(home + QStringLiteral("/Archives"));
              open->FileX->setPath(home + QStringLiteral("/Archives"));
              Select(open->FileX, {QStringLiteral("photos.qzm")});
          }}},
        {"frmXtra",
         {"extract-to",
          [](QWidget* form) { static_cast<arkvel::extract::frmXtra*>(form)->optPath->setChecked(true); }}},
        {"frmLOpen",
         {"list",
          [&](QWidget* form) {
              auto* list = static_cast<arkvel::extract::frmLOpen*>(form);
              list->dirALOpen->setPath(home + QStringLiteral("/Archives"));
              list->FileL->setPath(home + QStringLiteral("/Archives"));
              Select(list->FileL, {QStringLiteral("backup-2026.qzm")});
          }}},
    };
    // Every listed window needs an entry: a missing one ends the run with 1, even when the
    // language filter below would have skipped it.
    for (const arkvel::testing::ProgramWindow& each : arkvel::testing::ProgramWindows()) {
        const auto picture = pictures.find(each.name);
        if (picture == pictures.end()) {
            std::fprintf(stderr, "no picture is set up for the window %s\n", qPrintable(each.name));
            return 1;
        }
        // In another language, the main window and the create wizard.
        if (!language.isEmpty() && !QStringList{"frmHaupt", "frmZiel", "frmOptionen", "frmQuell"}.contains(each.name))
            continue;
        QWidget* form = each.show(context, window);
        picture->second.prepare(form);
        Save(form, out, picture->second.file);
    }
    // Returns 0 even when a picture could not be saved, since Save only reports it.
    return 0;
}
