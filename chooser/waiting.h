#pragma once

#include <chrono>
#include <optional>

namespace arkvel::chooser {

// Whether a command may wait for a file list still being read, and for how
// long it waits quietly, under a busy cursor, before a small dialog says
// what is awaited and offers to call the action off.
struct Waiting {
    // A preview, which must answer at once: a list still being read is the
    // problem.
    static Waiting Never() { return {}; }
    // A command about to run.
    static Waiting ForTheList(std::chrono::milliseconds quietly) { return {quietly}; }

    std::optional<std::chrono::milliseconds> quietly;
};

} // namespace arkvel::chooser
