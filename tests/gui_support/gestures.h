#pragma once

// The user's gestures with mouse and keyboard, and waiting on the event
// loop (event_wait.h): what every widget test shares. Needs no more than the
// chooser's lists, so that the chooser's own tests use it too.

#include "chooser/file_list.h"
#include "chooser/folder_list.h"
#include "tests/gui_support/event_wait.h"

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace arkvel::testing {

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

// A caption as the user reads it: the access key's marker left out.
inline QString Caption(QString text) { return text.remove(QLatin1Char('&')); }

// The visible top-level window of that name, or nullptr.
QWidget* VisibleWindow(const QString& name);

// Clicks the widget where a user would: a radio button or check box on its
// indicator and caption, anything else in its middle.
void Click(QWidget* widget);

// Double-clicks the folder list's row of the named subfolder.
void OpenFolder(chooser::FolderList* list, const QString& name);

// Clicks the named file's row, holding the modifiers (Control or Shift to
// choose several).
void ClickFile(chooser::FileList* list, const QString& name, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks the named files, holding Control after the first, as a user
// selects several files.
void SelectFiles(chooser::FileList* list, const QStringList& names);

// The names the file list shows, in its order.
QStringList FileNames(const chooser::FileList& list);

// Runs the event loop until no folder or file list is reading any more;
// false when msecs pass first.
bool WaitForLists(int msecs);

// While it lives, drive lists made offer these roots alone, in this order,
// instead of the machine's drives.
class ScopedDrives {
public:
    explicit ScopedDrives(const QStringList& roots);
    ~ScopedDrives();
    ScopedDrives(const ScopedDrives&) = delete;
    ScopedDrives& operator=(const ScopedDrives&) = delete;
};

// The keyboard: a key goes to whatever has the focus, as a real key does.
// Both fail the test when nothing has the focus.
void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Type(const QString& text);

} // namespace arkvel::testing
