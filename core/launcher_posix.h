#pragma once

#include "core/launcher.h"

#include <chrono>
#include <memory>
#include <string>

namespace arkvel {

// How long the launcher watches a started terminal.
struct LauncherTimes {
    // A terminal that ends with a failure within this time gives way to
    // the next.
    std::chrono::milliseconds exitGrace{1000};
    // A terminal that ended with success and whose console has not taken
    // its script within this time after counts as one that never ran the
    // console. One that still runs is never given up.
    std::chrono::milliseconds consoleBound{10000};
};

// The POSIX launcher with the times given.
std::unique_ptr<Launcher> MakePosixLauncher(const std::string& appFolder, LaunchFailureReport report,
                                            LauncherTimes times);

} // namespace arkvel
