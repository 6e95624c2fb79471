#pragma once

// Waiting in a program with widgets: the event loop runs while it waits, so
// that windows show, lists fill and timers fire. Needs neither GoogleTest
// nor QTest, so that the screenshots use it too.

#include <QWidget>

#include <chrono>
#include <functional>

namespace arkvel::testing {

// Runs the event loop (20 ms at a time) until the condition holds or the
// bound passes; returns whether it held.
bool ProcessEventsUntil(const std::function<bool()>& condition,
                        std::chrono::milliseconds bound = std::chrono::seconds(5));

// Runs the event loop until the window is the active one, within
// ProcessEventsUntil's bound; returns whether it became so.
bool ProcessEventsUntilActive(QWidget* window);

} // namespace arkvel::testing
