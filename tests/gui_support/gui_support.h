#pragma once

// Shared pieces of the dialog tests: a temporary current folder, an
// application context whose messages and console starts are recorded, and
// the user's gestures with mouse and keyboard.

#include "ui/app_context.h"
#include "chooser/file_list.h"
#include "chooser/folder_list.h"
#include "core/launcher.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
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

    QTemporaryDir temp_;
    QString root_;
    QString old_;
    RecordingLauncher launcher_;
    QStringList messages_;
    std::unique_ptr<ui::AppContext> context_;
};

// Thrown when a control a test needs is missing, so that the test stops at
// once instead of going on with a null pointer.
struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The named control of type T below parent. A missing one fails the test
// and stops it.
template <class T>
T* Child(const QObject* parent, const QString& name) {
    T* child = parent ? parent->findChild<T*>(name) : nullptr;
    if (!child) {
        ADD_FAILURE() << "no control " << name.toStdString() << " below "
                      << (parent ? parent->objectName().toStdString() : std::string("nothing"));
        throw MissingControl("no control " + name.toStdString());
    }
    return child;
}

// A folder operand ending in the separator as the run script quotes it:
// where the separator is a backslash it is doubled, so that it does not
// escape the closing quote.
QString FolderOperand(const QString& path);

// A file name the run script cannot carry, made of the two parts: on POSIX
// it holds a double quote; on Windows, where no file can, a character that
// the console's code page lacks.
QString UncarriableName(const QString& before, const QString& after);

// A caption as the user reads it: the access key's marker left out.
inline QString Caption(QString text) { return text.remove(QLatin1Char('&')); }

// The visible top-level window of that name, or nullptr.
QWidget* VisibleWindow(const QString& name);

// Clicks the widget where a user would: a radio button or check box on its
// indicator and caption, anything else in its middle.
void Click(QWidget* widget);

// Double-clicks the folder list's row of the named subfolder.
void OpenFolder(chooser::FolderList* list, const QString& name);

// Clicks the named files, holding Control after the first, as a user
// selects several files.
void SelectFiles(chooser::FileList* list, const QStringList& names);

// Processes events until the condition holds or the bound passes; returns
// whether it held.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(5));

// The keyboard: a key goes to whatever has the focus, as a real key does.
// Both fail the test when nothing has the focus.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Type(const QString& text);
// Waits until the window is the active one.
bool WaitActive(QWidget* window);

} // namespace arkvel::testing
