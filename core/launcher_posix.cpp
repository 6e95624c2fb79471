// Starting "run.bat" on POSIX systems: a terminal emulator is started,
// detached from the program, running the console interpreter
// "arkvel-console" from the application folder. The interpreter gets a
// private copy of the script, in a folder only this user can open, so that
// nobody can change what it runs between the write and the read. Terminals
// are tried in a fixed order of preference; every one is looked up on the
// search path and started with an argument list, never through a shell.
//
// A terminal that cannot show a window often starts fine and then exits at
// once with a failure. So each start is watched for a moment from a thread
// of the launcher's own: StartRunBat returns as soon as a terminal is
// running, and when it ends with a failure before the console took its
// script, the next terminal is tried from that thread; when none is left,
// the failure report says which were tried and how each failed.

#include "core/errors.h"
#include "core/launcher.h"
#include "core/printable.h"
#include "core/write_all_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

extern char** environ;

namespace arkvel {

namespace {

constexpr const char* kConsoleProgram = "arkvel-console";
// How long a started terminal is watched for an exit with a failure.
constexpr long kGraceMilliseconds = 1000;
// The window's size in characters and the lines kept for scrolling back,
// for terminals that take them on the command line.
constexpr const char* kGeometry = "100x30";
constexpr const char* kScrollback = "5000";

// A terminal emulator and the arguments that come before the command it is
// to run.
struct Terminal {
    std::string program;
    std::vector<std::string> leadIn;
};

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string Lowercase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// A well-known terminal with its own options for title, size and
// scrollback where it takes them.
Terminal Known(const std::string& program, const std::string& title) {
    if (program == "gnome-terminal")
        return {program, {std::string("--geometry=") + kGeometry, "--"}};
    if (program == "konsole" || program == "qterminal" || program == "tilix")
        return {program, {"-e"}};
    if (program == "xfce4-terminal" || program == "mate-terminal")
        return {program, {"--title=" + title, std::string("--geometry=") + kGeometry, "-x"}};
    if (program == "lxterminal")
        return {program, {"--title=" + title, std::string("--geometry=") + kGeometry, "-e"}};
    if (program == "kitty")
        return {program, {"--title", title}};
    if (program == "alacritty")
        return {program, {"--title", title, "-e"}};
    if (program == "foot")
        return {program, {"--title=" + title, std::string("--window-size-chars=") + kGeometry}};
    if (program == "wezterm")
        return {program, {"start", "--"}};
    if (program == "urxvt" || program == "xterm")
        return {program, {"-T", title, "-geometry", kGeometry, "-sl", kScrollback, "-sb", "-e"}};
    return {program, {"-e"}};
}

// The terminal that belongs to a desktop named in XDG_CURRENT_DESKTOP.
std::optional<std::string> DesktopTerminal(std::string_view desktop) {
    const std::string name = Lowercase(desktop);
    if (name == "gnome")
        return "gnome-terminal";
    if (name == "kde")
        return "konsole";
    if (name == "xfce")
        return "xfce4-terminal";
    if (name == "mate")
        return "mate-terminal";
    if (name == "lxqt")
        return "qterminal";
    if (name == "lxde")
        return "lxterminal";
    return std::nullopt;
}

// The words of a value such as TERMINAL, split at blanks the way its users
// write "$TERMINAL -e command" without quotes.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\n", at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t\n", at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

// Every terminal worth trying, best first.
std::vector<Terminal> TerminalsInOrder(const std::string& title) {
    std::vector<Terminal> terminals;
    terminals.push_back({"xdg-terminal-exec", {}});

    // TERMINAL may hold options after the program ("xterm -fa Mono").
    std::vector<std::string> chosen = Words(Environment("TERMINAL"));
    if (!chosen.empty()) {
        Terminal terminal{chosen.front(), {chosen.begin() + 1, chosen.end()}};
        terminal.leadIn.push_back("-e");
        terminals.push_back(std::move(terminal));
    }

    // XDG_CURRENT_DESKTOP lists names separated by colons, most specific
    // first ("ubuntu:GNOME").
    const std::string desktops = Environment("XDG_CURRENT_DESKTOP");
    std::size_t start = 0;
    while (start <= desktops.size()) {
        const std::size_t end = std::min(desktops.find(':', start), desktops.size());
        if (auto terminal = DesktopTerminal(std::string_view(desktops).substr(start, end - start))) {
            terminals.push_back(Known(*terminal, title));
            break;
        }
        start = end + 1;
    }

    terminals.push_back({"x-terminal-emulator", {"-e"}});
    for (const char* name : {"gnome-terminal", "konsole", "xfce4-terminal", "mate-terminal", "tilix", "kitty",
                             "alacritty", "foot", "wezterm", "qterminal", "lxterminal", "urxvt", "xterm"})
        terminals.push_back(Known(name, title));
    return terminals;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// PATH, or the system's default search path when PATH is unset or empty.
std::string SearchPath() {
    std::string path = Environment("PATH");
    if (!path.empty())
        return path;
    const std::size_t size = confstr(_CS_PATH, nullptr, 0);
    if (size == 0)
        return "/usr/bin:/bin";
    path.resize(size);
    confstr(_CS_PATH, path.data(), size);
    path.resize(size - 1);
    return path;
}

// The program's full path: a name with a slash is taken as it is, any other
// name is looked up in the absolute folders of the search path. An empty or
// relative entry would search the current folder, the user's work folder,
// where anybody may have left a program of that name; such entries are
// skipped.
std::optional<std::string> FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    const std::string path = SearchPath();
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::string folder = path.substr(start, end - start);
        start = end + 1;
        if (!folder.starts_with('/'))
            continue;
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
    }
    return std::nullopt;
}

std::string CurrentFolder() {
    char buffer[PATH_MAX];
    if (getcwd(buffer, sizeof buffer) == nullptr)
        throw ActionError(std::string("The console window cannot be opened because the current folder "
                                      "cannot be determined: ") +
                          std::strerror(errno) + ".");
    return buffer;
}

// A folder for private files: XDG_RUNTIME_DIR when it is this user's own
// and closed to others, else the temporary folder.
std::string PrivateBase() {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime.starts_with('/') && lstat(runtime.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == getuid() && (info.st_mode & 077) == 0)
        return runtime;
    const std::string temporary = Environment("TMPDIR");
    return temporary.starts_with('/') ? temporary : std::string("/tmp");
}

// The script's private copy: "run.bat" in a fresh folder that only this
// user can open. The console removes both once it has read the script.
class PrivateCopy {
public:
    explicit PrivateCopy(std::string_view bytes) {
        std::string pattern = PrivateBase() + "/arkvel-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            Fail(pattern, errno);
        folder_ = pattern;
        file_ = folder_ + "/run.bat";
        const int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int error = errno;
            Remove();
            Fail(file_, error);
        }
        int error = WriteAll(fd, bytes) ? 0 : errno;
        if (close(fd) != 0 && error == 0)
            error = errno;
        if (error != 0) {
            Remove();
            Fail(file_, error);
        }
    }

    const std::string& file() const { return file_; }
    // Whether a console has taken the script: it removes the file first.
    bool Taken() const {
        struct stat info {};
        return lstat(file_.c_str(), &info) != 0 && errno == ENOENT;
    }
    void Remove() const {
        unlink(file_.c_str());
        rmdir(folder_.c_str());
    }

private:
    [[noreturn]] static void Fail(const std::string& path, int error) {
        throw ActionError("The console window cannot be opened because its copy of the run script, " +
                          PrintableName(path) + ", cannot be written: " + std::strerror(error) + ".");
    }

    std::string folder_;
    std::string file_;
};

// What the watching process tells about a start.
struct StartNote {
    enum Kind : int { ExecFailed, Started, Exited, StillRunning } kind;
    int value; // the error number, or the wait status
};

// A terminal started, and the pipe on which its watcher tells how it went.
struct Started {
    pid_t watcher;
    int notes;
};

void Note(int fd, StartNote::Kind kind, int value) {
    const StartNote note{kind, value};
    (void)!write(fd, &note, sizeof note);
}

std::optional<StartNote> ReadNote(int fd) {
    StartNote note{};
    ssize_t got;
    do {
        got = read(fd, &note, sizeof note);
    } while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof note))
        return std::nullopt;
    return note;
}

void Reap(pid_t pid) {
    while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// Starts the program in a session of its own under a watching process:
// the watcher forks the program, tells whether the exec worked, then waits
// up to the grace time and tells whether the program ended (and how) or
// still runs; then it leaves, and the program, if still running, is
// nobody's child of ours. Returns the watcher and the read end of its notes
// once the program runs, or the error number of the failed start.
std::variant<Started, int> StartWatched(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int notes[2];
    if (pipe2(notes, O_CLOEXEC) != 0)
        return errno;
    int exec[2];
    if (pipe2(exec, O_CLOEXEC) != 0) {
        const int error = errno;
        close(notes[0]);
        close(notes[1]);
        return error;
    }

    const pid_t watcher = fork();
    if (watcher < 0) {
        const int error = errno;
        for (int fd : {notes[0], notes[1], exec[0], exec[1]})
            close(fd);
        return error;
    }
    if (watcher == 0) {
        // Only async-signal-safe calls from here on.
        close(notes[0]);
        setsid();
        const pid_t child = fork();
        if (child < 0) {
            Note(notes[1], StartNote::ExecFailed, errno);
            _exit(1);
        }
        if (child == 0) {
            close(notes[1]);
            close(exec[0]);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            struct sigaction standard {};
            standard.sa_handler = SIG_DFL;
            sigemptyset(&standard.sa_mask);
            for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGCHLD, SIGHUP, SIGTERM})
                sigaction(signal, &standard, nullptr);
            execve(path.c_str(), argv.data(), environ);
            const int error = errno;
            (void)!write(exec[1], &error, sizeof error);
            _exit(127);
        }
        close(exec[1]);
        int error = 0;
        ssize_t got;
        do {
            got = read(exec[0], &error, sizeof error);
        } while (got < 0 && errno == EINTR);
        if (got == static_cast<ssize_t>(sizeof error)) {
            Note(notes[1], StartNote::ExecFailed, error);
            _exit(0);
        }
        Note(notes[1], StartNote::Started, 0);
        const timespec step{0, 10 * 1000 * 1000};
        for (long waited = 0; waited < kGraceMilliseconds; waited += 10) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                Note(notes[1], StartNote::Exited, status);
                _exit(0);
            }
            nanosleep(&step, nullptr);
        }
        Note(notes[1], StartNote::StillRunning, 0);
        _exit(0);
    }

    close(notes[1]);
    close(exec[0]);
    close(exec[1]);
    const std::optional<StartNote> note = ReadNote(notes[0]);
    if (!note || note->kind != StartNote::Started) {
        close(notes[0]);
        Reap(watcher);
        return note ? note->value : EIO;
    }
    return Started{watcher, notes[0]};
}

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

// One job's way through the terminals.
struct Attempt {
    std::vector<std::pair<Terminal, std::optional<std::string>>> candidates; // with their full paths
    std::size_t next = 0;
    std::vector<std::string> notFound;
    std::vector<std::string> failed;
    std::vector<std::string> consoleArgs;
    std::unique_ptr<PrivateCopy> copy;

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
            const auto result = StartWatched(*path, args);
            if (const Started* started = std::get_if<Started>(&result))
                return *started;
            Remember(failed, terminal.program + " (" + std::strerror(std::get<int>(result)) + ")");
        }
        return std::nullopt;
    }

    std::string Failure() const {
        if (failed.empty())
            return "No terminal emulator was found to open the console window; tried " + JoinNames(notFound) + ".";
        std::string message =
            "No terminal emulator could open the console window: " + JoinNames(failed) + " could not be started";
        if (!notFound.empty())
            message += ", and " + JoinNames(notFound) + " were not found";
        return message + ".";
    }
};

std::string DescribeExit(int status) {
    if (WIFEXITED(status))
        return "exited at once with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("ended at once by signal ") + std::to_string(WTERMSIG(status));
    return "ended at once";
}

class PosixLauncher : public Launcher {
public:
    PosixLauncher(std::string appFolder, LaunchFailureReport report)
        : appFolder_(std::move(appFolder)), report_(std::move(report)) {}

    ~PosixLauncher() override {
        stopping_ = true;
        std::lock_guard lock(mutex_);
        for (Watcher& watcher : watchers_)
            watcher.thread.join();
    }

    void StartRunBat(const ConsoleJob& job) override {
        // The console program is looked for only beside the program, never
        // in the current folder.
        if (!appFolder_.starts_with('/'))
            throw ActionError(
                "The console window cannot be opened because the folder holding the program is not known.");
        const std::string console = appFolder_ + "/" + kConsoleProgram;
        if (!IsExecutableFile(console))
            throw ActionError("The console window cannot be opened because the program " + PrintableName(console) +
                              " is missing or cannot be run.");
        // Some terminals pass the command to an instance of theirs that
        // runs in another folder, so the folder goes along absolute.
        const std::string folder = CurrentFolder();

        auto attempt = std::make_unique<Attempt>();
        attempt->copy = std::make_unique<PrivateCopy>(job.script);
        attempt->consoleArgs = {console, "--script", attempt->copy->file(), "--title", job.title};
        if (!job.heading.empty()) {
            attempt->consoleArgs.push_back("--heading");
            attempt->consoleArgs.push_back(job.heading);
        }
        attempt->consoleArgs.push_back(folder);
        for (Terminal& terminal : TerminalsInOrder(job.title)) {
            std::optional<std::string> path = FindProgram(terminal.program);
            attempt->candidates.emplace_back(std::move(terminal), std::move(path));
        }

        const std::optional<Started> started = attempt->StartNext();
        if (!started) {
            attempt->copy->Remove();
            throw ActionError(attempt->Failure());
        }
        std::lock_guard lock(mutex_);
        // Threads that are done are joined here, so they do not pile up.
        watchers_.remove_if([](Watcher& watcher) {
            if (!*watcher.done)
                return false;
            watcher.thread.join();
            return true;
        });
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::thread thread(
            [this, attempt = std::shared_ptr<Attempt>(std::move(attempt)), started = *started, done]() mutable {
                Watch(*attempt, started);
                *done = true;
            });
        watchers_.push_back({std::move(thread), std::move(done)});
    }

private:
    // Follows one job from the thread of its own until a terminal runs or
    // none is left.
    void Watch(Attempt& attempt, Started started) {
        for (;;) {
            const std::optional<StartNote> note = ReadNote(started.notes);
            close(started.notes);
            Reap(started.watcher);
            const bool failed =
                note && note->kind == StartNote::Exited && !(WIFEXITED(note->value) && WEXITSTATUS(note->value) == 0);
            // A console that has taken the script ran, however its terminal
            // ended afterwards.
            if (!failed || attempt.copy->Taken())
                return;
            const auto& terminal = attempt.candidates[attempt.next - 1].first;
            Remember(attempt.failed, terminal.program + " (" + DescribeExit(note->value) + ")");
            std::optional<Started> again;
            if (!stopping_)
                again = attempt.StartNext();
            if (!again) {
                attempt.copy->Remove();
                if (report_ && !stopping_)
                    report_(attempt.Failure());
                return;
            }
            started = *again;
        }
    }

    std::string appFolder_;
    LaunchFailureReport report_;
    std::atomic<bool> stopping_{false};
    struct Watcher {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex_;
    std::list<Watcher> watchers_;
};

} // namespace

std::unique_ptr<Launcher> MakePlatformLauncher(const std::string& appFolder, LaunchFailureReport report) {
    return std::make_unique<PosixLauncher>(appFolder, std::move(report));
}

} // namespace arkvel
