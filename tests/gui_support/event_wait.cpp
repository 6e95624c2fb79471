/*
 * Waits by polling the condition between short event-loop slices, giving up once the elapsed time
 * exceeds the bound.
 */
#include "tests/gui_support/event_wait.h"

#include <QApplication>
#include <QElapsedTimer>

namespace arkvel::testing {

bool ProcessEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > bound.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

bool ProcessEventsUntilActive(QWidget* window) {
    // A null window is never active, so it returns false at once without waiting.
    return window && ProcessEventsUntil([window] { return QApplication::activeWindow() == window; });
}

} // namespace arkvel::testing
