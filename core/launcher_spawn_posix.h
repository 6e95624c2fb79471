#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace arkvel {

// What the watching process tells about a start.
struct StartNote {
    enum Kind : int { ExecFailed, Started, Exited, StillRunning } kind;
    int value; // the error number, or the wait status
};

// A program started, and the pipe on which its watcher tells how it went.
struct Started {
    pid_t watcher;
    int notes;
};

// How a program is started besides its arguments.
struct SpawnSetup {
    // Its whole environment, "NAME=value" each.
    std::vector<std::string> environment;
    // The folder it starts in; "/" when that cannot be entered.
    std::string folder;
    // How long it is watched for an exit before the watcher leaves.
    long graceMilliseconds = 1000;
};

// Starts the program in a session of its own under a watching process:
// the watcher forks the program, tells whether the exec worked, then waits
// up to the grace time and tells whether the program ended (and how) or
// still runs, and in that case later when it ends. Once the watcher is
// gone (it leaves after the program, or is ended by its starter), the
// program, if still running, is nobody's child of ours. The program inherits standard input, output and
// error and no other descriptor. Returns the watcher and the read end of
// its notes once the program runs, or the error number of the failed start.
std::variant<Started, int> StartWatched(const std::string& path, const std::vector<std::string>& args,
                                        const SpawnSetup& setup);

// The next note from a watcher; nothing when it left without one.
std::optional<StartNote> ReadNote(int fd);

// Waits for a child to end, going on after interruptions.
void Reap(pid_t pid);

} // namespace arkvel
