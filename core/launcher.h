#pragma once

#include <functional>
#include <memory>
#include <string>

namespace arkvel {

// What one console window runs and how it is named.
struct ConsoleJob {
    // The run script's bytes, exactly as written into "run.bat".
    std::string script;
    // The window's title.
    std::string title;
    // One line shown in the window before the script runs.
    std::string heading;
    // The scale of the screen the program shows on, which the console's
    // font follows where the terminal does not by itself.
    double screenScale = 1.0;
};

// Told, from a thread of the launcher's own, when every terminal that was
// started for a job ended at once with a failure: the sentence says which
// were tried and how each failed.
using LaunchFailureReport = std::function<void(const std::string& message)>;

// Starts "run.bat" from the process's current folder in a new console
// window and returns at once; nothing waits for the console.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Throws ActionError saying what could not be started and what was tried.
    virtual void StartRunBat(const ConsoleJob& job) = 0;
    // Calls done once every console started so far has its script, or its
    // failure has been reported: at once when none is waited for, else
    // from a thread of the launcher's own. A program that ends after an
    // action waits for this before it removes "run.bat".
    virtual void WhenSettled(std::function<void()> done) { done(); }
};

// The platform's own launcher. appFolder is the absolute folder holding the
// program, where helper programs that belong to it lie; when it is empty
// no helper is looked for anywhere else. report may be empty.
std::unique_ptr<Launcher> MakePlatformLauncher(const std::string& appFolder, LaunchFailureReport report = {});

} // namespace arkvel
