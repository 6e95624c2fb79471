#pragma once

// Shared pieces of the dialog tests: a temporary current folder, an
// application context whose messages and console starts are recorded, the
// main window wired to the wizards, and the user's gestures with mouse and
// keyboard (gestures.h).

#include "core/launcher.h"
#include "tests/gui_support/gestures.h"
#include "tests/support/folders.h"
#include "ui/app_context.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace arkvel::testing {

// Records every start with the run script as it stood at that moment.
class RecordingLauncher : public Launcher {
public:
    void StartRunBat(const ConsoleJob& job) override;
    std::vector<std::string> scripts;
    std::vector<ConsoleJob> jobs;
};

class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes folders (ending in "/") and files below the temporary current folder.
    void makeFiles(const QStringList& paths) const;
    // A path below the temporary current folder, in the platform's own form.
    QString path(const QString& relative) const {
        return QDir::toNativeSeparators(root_ + QLatin1Char('/') + relative);
    }
    // The run script's bytes for a command line. Tests name the archiver as
    // "/opt/arkvel/qzm0969.exe"; where the separator is a backslash the
    // fixture's application folder is C:\Arkvel and the line names that.
    static std::string script(const QString& command);
    // What "run.bat" in the current folder holds, or "<missing>".
    std::string runBat() const;
    // Lets deferred deletions of closed forms happen.
    static void settle();

    TempCurrentFolder temp_;
    QString root_; // temp_ by its canonical path, in the platform's own form
    RecordingLauncher launcher_;
    QStringList messages_;
    std::unique_ptr<ui::AppContext> context_;
};

// The main window as the program opens it, its buttons and menu wired to
// the wizards, shown (not yet active: ProcessEventsUntilActive when a test needs it).
class MainWindowTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<ui::frmHaupt> window_;
};

// A folder operand ending in the separator as the run script quotes it:
// where the separator is a backslash it is doubled, so that it does not
// escape the closing quote.
QString FolderOperand(const QString& path);

// A file name the run script cannot carry, made of the two parts: on POSIX
// it holds a double quote; on Windows, where no file can, a character that
// the console's code page lacks.
QString UncarriableName(const QString& before, const QString& after);

} // namespace arkvel::testing
