#pragma once

#include <memory>
#include <string>

namespace arkvel {

// Starts "run.bat" from the process's current folder in a new console
// window and returns at once; nothing waits for the console.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Throws ActionError saying what could not be started and what was tried.
    virtual void StartRunBat() = 0;
};

// The platform's own launcher. appFolder is the folder holding the program,
// where helper programs that belong to it lie.
std::unique_ptr<Launcher> MakePlatformLauncher(const std::string& appFolder);

} // namespace arkvel
