#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace arkvel::chooser {

// Something a command waits for that may take long or never come: a folder
// still being read, a path on a file system that does not answer. Whoever
// does the work calls finish() once it is done.
class Awaited : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void finish() { emit finished(); }

signals:
    void finished();
};

// How long a command waits under a busy cursor, user input held back,
// before it says what it waits for and offers to call the action off.
constexpr int kQuietWaitMs = 1000;

// Runs the event loop, user input held back, until awaited finishes or
// msecs pass; whether it finished.
bool WaitQuietly(Awaited& awaited, int msecs);

// Shows a small dialog over the window of `over`, titled title and saying
// text, with a busy bar and Cancel, and runs the event loop until awaited
// finishes. False when the wait was called off: Cancel, Escape or the
// close box, or the program ending meanwhile (a stop signal, the end of
// the session).
bool WaitInDialog(Awaited& awaited, QWidget* over, const QString& objectName, const QString& title,
                  const QString& text);

} // namespace arkvel::chooser
