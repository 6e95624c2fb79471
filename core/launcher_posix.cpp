// Starting "run.bat" on POSIX systems: a terminal emulator is started,
// detached from the program, running the console interpreter
// "arkvel-console" from the application folder. The interpreter gets a
// private copy of the script, in a folder only this user can open, so that
// nobody can change what it runs between the write and the read. Terminals
// are tried in the order of launcher_terminals.h; every one is looked up on
// the search path and started with an argument list, never through a shell.
//
// A terminal that cannot show a window often starts fine and then exits at
// once with a failure, or with success without running anything. So each
// start is watched from a thread of the launcher's own: StartRunBat returns
// as soon as a terminal is running; when it ends with a failure before the
// console took its script, or ends with success and the console has not
// taken it within a bound after, the next terminal is tried from that
// thread; when none is left, the failure report says which were tried and
// how each failed. A terminal that still runs is waited for, however long.

#include "core/launcher_posix.h"
#include "core/texts.h"

#include "core/errors.h"
#include "core/launcher_places_posix.h"
#include "core/launcher_spawn_posix.h"
#include "core/launcher_terminals.h"
#include "core/printable.h"
#include "core/private_copy_posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

namespace arkvel {

namespace {

constexpr const char* kConsoleProgram = "arkvel-console";

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

void Remember(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

std::string DescribeExit(int status) {
    if (WIFEXITED(status))
        return Fill(Said("arkvel::Core", "exited at once with status %1"), {std::to_string(WEXITSTATUS(status))});
    if (WIFSIGNALED(status))
        return Fill(Said("arkvel::Core", "ended at once by signal %1"), {std::to_string(WTERMSIG(status))});
    return Said("arkvel::Core", "ended at once");
}

// One job's way through the terminals.
struct Attempt {
    std::vector<std::pair<TerminalCandidate, std::optional<std::string>>> candidates; // with their full paths
    std::size_t next = 0;
    std::vector<std::string> notFound;
    std::vector<std::string> failed;
    std::vector<std::string> neverRan;
    std::vector<std::string> consoleArgs;
    SpawnSetup setup;
    std::unique_ptr<PrivateCopy> copy;

    const std::string& Current() const { return candidates[next - 1].first.program; }

    // Starts the next terminal that can be started; nothing when none is
    // left.
    std::optional<Started> StartNext() {
        while (next < candidates.size()) {
            const auto& [terminal, path] = candidates[next++];
            if (!path) {
                Remember(notFound, terminal.program);
                continue;
            }
            std::vector<std::string> args{terminal.program};
            args.insert(args.end(), terminal.leadIn.begin(), terminal.leadIn.end());
            args.insert(args.end(), consoleArgs.begin(), consoleArgs.end());
            const auto result = StartWatched(*path, args, setup);
            if (const Started* started = std::get_if<Started>(&result))
                return *started;
            Remember(failed, terminal.program + " (" + std::strerror(std::get<int>(result)) + ")");
        }
        return std::nullopt;
    }

    std::string Failure() const {
        std::vector<std::string> parts;
        if (!failed.empty())
            parts.push_back(Fill(Said("arkvel::Core", "%1 could not be started"), {JoinNames(failed)}));
        if (!neverRan.empty())
            parts.push_back(Fill(Said("arkvel::Core", "%1 started but never ran the console"), {JoinNames(neverRan)}));
        if (parts.empty())
            return Fill(Said("arkvel::Core", "No terminal emulator was found to open the console window; tried %1."),
                        {JoinNames(notFound)});
        if (!notFound.empty())
            parts.push_back(Fill(Said("arkvel::Core", "%1 were not found"), {JoinNames(notFound)}));
        std::string reasons;
        for (std::size_t i = 0; i < parts.size(); ++i)
            reasons += (i == 0 ? "" : i + 1 == parts.size() ? Said("arkvel::Core", ", and ") : ", ") + parts[i];
        return Fill(Said("arkvel::Core", "No terminal emulator could open the console window: %1."), {reasons});
    }
};

class PosixLauncher : public Launcher {
public:
    PosixLauncher(std::string appFolder, LaunchFailureReport report, LauncherTimes times)
        : appFolder_(std::move(appFolder)), report_(std::move(report)), times_(times) {}

    ~PosixLauncher() override {
        {
            std::lock_guard lock(stopMutex_);
            stopping_ = true;
        }
        stop_.notify_all();
        std::lock_guard lock(mutex_);
        for (Watcher& watcher : watchers_)
            watcher.thread.join();
    }

    void StartRunBat(const ConsoleJob& job) override {
        // The console program is looked for only beside the program, never
        // in the current folder.
        if (!appFolder_.starts_with('/'))
            throw ActionError(Said("arkvel::Core",
                                   "The console window cannot be opened because the folder holding the "
                                   "program is not known."));
        const std::string console = appFolder_ + "/" + kConsoleProgram;
        if (!IsExecutableFile(console))
            throw ActionError(Fill(Said("arkvel::Core",
                                        "The console window cannot be opened because the program %1 is "
                                        "missing or cannot be run."),
                                   {PrintableName(console)}));
        // The console gets the folder as an argument, absolute: the terminal
        // starts elsewhere, and some pass the command to an instance of
        // theirs that runs in yet another folder.
        const std::string folder = CurrentFolder();
        // The very folder the program runs in, whatever its path names by
        // the time the console starts: the console runs there or nowhere.
        struct stat here {};
        if (stat(".", &here) != 0)
            throw ActionError(Fill(Said("arkvel::Core",
                                        "The console window cannot be opened because the current folder "
                                        "cannot be read: %1."),
                                   {std::strerror(errno)}));
        const std::string searchPath = AbsoluteSearchPath(Environment("PATH"));

        auto attempt = std::make_unique<Attempt>();
        attempt->copy = std::make_unique<PrivateCopy>(job.script);
        attempt->consoleArgs = {console, "--script", attempt->copy->file(), "--title", job.title};
        if (!job.heading.empty()) {
            attempt->consoleArgs.push_back("--heading");
            attempt->consoleArgs.push_back(job.heading);
        }
        attempt->consoleArgs.push_back("--folder-id");
        attempt->consoleArgs.push_back(std::to_string(here.st_dev) + ":" + std::to_string(here.st_ino));
        attempt->consoleArgs.push_back(folder);
        attempt->setup = {EnvironmentWithPath(searchPath), TerminalStartFolder(), times_.exitGrace.count()};
        for (TerminalCandidate& terminal :
             TerminalCandidates(TerminalsEnvironment(searchPath, job.screenScale), job.title)) {
            std::optional<std::string> path = FindProgram(terminal.program, searchPath);
            attempt->candidates.emplace_back(std::move(terminal), std::move(path));
        }

        const std::optional<Started> started = attempt->StartNext();
        if (!started)
            throw ActionError(attempt->Failure());
        std::lock_guard lock(mutex_);
        // Threads that are done are joined here, so they do not pile up.
        watchers_.remove_if([](Watcher& watcher) {
            if (!*watcher.done)
                return false;
            watcher.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        {
            std::lock_guard settleLock(settleMutex_);
            ++unsettled_;
        }
        std::thread thread(
            [this, attempt = std::shared_ptr<Attempt>(std::move(attempt)), started = *started, done]() mutable {
                Watch(*attempt, started);
                *done = true;
                Settle();
            });
        watchers_.push_back({std::move(thread), std::move(done)});
    }

    void WhenSettled(std::function<void()> done) override {
        {
            std::lock_guard lock(settleMutex_);
            if (unsettled_ > 0) {
                settled_.push_back(std::move(done));
                return;
            }
        }
        done();
    }

private:
    void Settle() {
        std::vector<std::function<void()>> waiting;
        {
            std::lock_guard lock(settleMutex_);
            if (--unsettled_ == 0)
                waiting.swap(settled_);
        }
        for (const auto& done : waiting)
            done();
    }

    static TerminalEnvironment TerminalsEnvironment(const std::string& searchPath, double screenScale) {
        TerminalEnvironment environment{Environment("TERMINAL"), Environment("XDG_CURRENT_DESKTOP"), {}, screenScale};
        if (const auto emulator = FindProgram("x-terminal-emulator", searchPath)) {
            const std::unique_ptr<char, decltype(&std::free)> real(realpath(emulator->c_str(), nullptr), &std::free);
            if (real) {
                const std::string target = real.get();
                environment.terminalEmulatorTarget = target.substr(target.rfind('/') + 1);
            }
        }
        return environment;
    }

    // Waits until the console has taken its script, the bound has passed
    // or the launcher is going; whether it was taken.
    bool WaitTaken(const PrivateCopy& copy) {
        const auto deadline = std::chrono::steady_clock::now() + times_.consoleBound;
        std::unique_lock lock(stopMutex_);
        for (;;) {
            if (copy.Taken())
                return true;
            if (stopping_ || std::chrono::steady_clock::now() >= deadline)
                return false;
            stop_.wait_for(lock, std::chrono::milliseconds(20));
        }
    }

    bool Stopping() {
        std::lock_guard lock(stopMutex_);
        return stopping_;
    }

    // Waits, after the grace time, until the terminal ends or its console
    // took the script, or the launcher is going. The terminal's end, or
    // nothing when it still runs.
    std::optional<StartNote> FollowRunning(const PrivateCopy& copy, const Started& started) {
        for (;;) {
            if (copy.Taken() || Stopping())
                return std::nullopt;
            pollfd notes{started.notes, POLLIN, 0};
            if (poll(&notes, 1, 20) > 0) {
                const std::optional<StartNote> note = ReadNote(started.notes);
                return note ? note : StartNote{StartNote::Exited, -1};
            }
        }
    }

    // Follows one job from the thread of its own until a console took the
    // script or no terminal is left. A terminal gives way to the next one
    // only once it has certainly not run the console: it ended with a
    // failure, or ended with success (handing the command to a server of
    // its own) and no console took the script within the bound after. One
    // that still runs is never given up, however slow: a second console
    // would run the same action.
    void Watch(Attempt& attempt, Started started) {
        for (;;) {
            std::optional<StartNote> note = ReadNote(started.notes);
            // A watcher gone without a word leaves an end unknown.
            if (!note)
                note = StartNote{StartNote::Exited, -1};
            if (note->kind == StartNote::StillRunning) {
                note = FollowRunning(*attempt.copy, started);
                if (!note) {
                    // Taken, or the program is ending: the watcher is not
                    // needed any more; the terminal runs on without it.
                    kill(started.watcher, SIGKILL);
                }
            }
            close(started.notes);
            Reap(started.watcher);
            if (!note) {
                // A console of a terminal that still runs may yet come for
                // the script.
                if (!attempt.copy->Taken())
                    attempt.copy->Keep();
                return;
            }
            const bool failed = note->kind == StartNote::Exited && note->value != -1 &&
                                !(WIFEXITED(note->value) && WEXITSTATUS(note->value) == 0);
            // A console that has taken the script ran, however its terminal
            // ended afterwards.
            if (failed ? attempt.copy->Taken() : WaitTaken(*attempt.copy))
                return;
            if (Stopping()) {
                // The program is ending: the console of a terminal that
                // handed the command on may yet come for the script.
                if (!failed)
                    attempt.copy->Keep();
                return;
            }
            if (failed)
                Remember(attempt.failed, attempt.Current() + " (" + DescribeExit(note->value) + ")");
            else
                Remember(attempt.neverRan, attempt.Current());
            const std::optional<Started> again = attempt.StartNext();
            if (!again) {
                if (report_)
                    report_(attempt.Failure());
                return;
            }
            started = *again;
        }
    }

    std::string appFolder_;
    LaunchFailureReport report_;
    LauncherTimes times_;
    std::mutex stopMutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    struct Watcher {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::list<Watcher> watchers_;
    // Jobs whose console has neither taken its script nor been given up;
    // apart from mutex_, which the destructor holds while it joins.
    std::mutex settleMutex_;
    std::size_t unsettled_ = 0;
    std::vector<std::function<void()>> settled_;
};

} // namespace

std::unique_ptr<Launcher> MakePosixLauncher(const std::string& appFolder, LaunchFailureReport report,
                                            LauncherTimes times) {
    return std::make_unique<PosixLauncher>(appFolder, std::move(report), times);
}

std::unique_ptr<Launcher> MakePlatformLauncher(const std::string& appFolder, LaunchFailureReport report) {
    return MakePosixLauncher(appFolder, std::move(report), LauncherTimes{});
}

} // namespace arkvel
