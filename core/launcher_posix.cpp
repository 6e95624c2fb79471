// Starting "run.bat" on POSIX systems: a terminal emulator is started,
// detached from the program, running the console interpreter
// "arkvel-console" from the application folder with the current folder as
// its argument. Terminals are tried in a fixed order of preference; every
// one is looked up on the search path and started with an argument list,
// never through a shell.

#include "core/errors.h"
#include "core/launcher.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace arkvel {

namespace {

constexpr const char* kConsoleProgram = "arkvel-console";
constexpr const char* kWindowTitle = "Arkvel Archiver";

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

// The terminal that belongs to a desktop named in XDG_CURRENT_DESKTOP.
std::optional<Terminal> DesktopTerminal(std::string_view desktop) {
    const std::string name = Lowercase(desktop);
    if (name == "gnome")
        return Terminal{"gnome-terminal", {"--"}};
    if (name == "kde")
        return Terminal{"konsole", {"-e"}};
    if (name == "xfce")
        return Terminal{"xfce4-terminal", {"-x"}};
    if (name == "mate")
        return Terminal{"mate-terminal", {"-x"}};
    if (name == "lxqt")
        return Terminal{"qterminal", {"-e"}};
    if (name == "lxde")
        return Terminal{"lxterminal", {"-e"}};
    return std::nullopt;
}

// Every terminal worth trying, best first.
std::vector<Terminal> TerminalsInOrder() {
    std::vector<Terminal> terminals;
    terminals.push_back({"xdg-terminal-exec", {}});

    const std::string chosen = Environment("TERMINAL");
    if (!chosen.empty())
        terminals.push_back({chosen, {"-e"}});

    // XDG_CURRENT_DESKTOP lists names separated by colons, most specific
    // first ("ubuntu:GNOME").
    const std::string desktops = Environment("XDG_CURRENT_DESKTOP");
    std::size_t start = 0;
    while (start <= desktops.size()) {
        const std::size_t end = std::min(desktops.find(':', start), desktops.size());
        if (auto terminal = DesktopTerminal(std::string_view(desktops).substr(start, end - start))) {
            terminals.push_back(*terminal);
            break;
        }
        start = end + 1;
    }

    terminals.push_back({"x-terminal-emulator", {"-e"}});
    terminals.push_back({"gnome-terminal", {"--"}});
    terminals.push_back({"konsole", {"-e"}});
    terminals.push_back({"xfce4-terminal", {"-x"}});
    terminals.push_back({"mate-terminal", {"-x"}});
    terminals.push_back({"tilix", {"-e"}});
    terminals.push_back({"kitty", {}});
    terminals.push_back({"alacritty", {"-e"}});
    terminals.push_back({"foot", {}});
    terminals.push_back({"wezterm", {"start", "--"}});
    terminals.push_back({"qterminal", {"-e"}});
    terminals.push_back({"lxterminal", {"-e"}});
    terminals.push_back({"urxvt", {"-T", kWindowTitle, "-e"}});
    terminals.push_back({"xterm", {"-T", kWindowTitle, "-e"}});
    return terminals;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The program's full path: a name with a slash is taken as it is, any other
// name is looked up in the folders of PATH.
std::optional<std::string> FindProgram(const std::string& name) {
    if (name.find('/') != std::string::npos)
        return IsExecutableFile(name) ? std::optional<std::string>(name) : std::nullopt;
    const std::string path = Environment("PATH");
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        std::string folder = path.substr(start, end - start);
        if (folder.empty())
            folder = ".";
        const std::string candidate = folder + "/" + name;
        if (IsExecutableFile(candidate))
            return candidate;
        start = end + 1;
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

// Starts the program detached: an intermediate child starts a new session,
// forks the real child and leaves at once, so the terminal is never our
// child and never becomes a zombie. Returns 0 once the program runs, or the
// error number of the failed start. The pipe is closed on a successful exec,
// so reading it waits only for the start itself.
int StartDetached(const std::string& path, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return errno;

    const pid_t middle = fork();
    if (middle < 0) {
        const int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (middle == 0) {
        // Only async-signal-safe calls from here on.
        close(report[0]);
        setsid();
        const pid_t child = fork();
        if (child < 0) {
            const int error = errno;
            (void)!write(report[1], &error, sizeof error);
            _exit(1);
        }
        if (child > 0)
            _exit(0);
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
        (void)!write(report[1], &error, sizeof error);
        _exit(127);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error))
        return error;
    if (got < 0)
        return errno;
    return 0;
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

class PosixLauncher : public Launcher {
public:
    // A relative application folder is taken from the current folder of the
    // moment the launcher is made.
    explicit PosixLauncher(const std::string& appFolder) : appFolder_(appFolder) {
        if (!appFolder_.starts_with('/'))
            appFolder_ = CurrentFolder() + "/" + appFolder_;
    }

    void StartRunBat() override {
        // Both paths are handed on absolute: some terminals pass the command
        // to an instance of theirs that runs in another folder.
        const std::string folder = CurrentFolder();
        const std::string console = appFolder_ + "/" + kConsoleProgram;
        if (!IsExecutableFile(console))
            throw ActionError("The console window cannot be opened because the program " + console +
                              " is missing or cannot be run.");

        std::vector<std::string> notFound;
        std::vector<std::string> failed;
        const auto remember = [](std::vector<std::string>& list, const std::string& name) {
            for (const std::string& known : list) {
                if (known == name)
                    return;
            }
            list.push_back(name);
        };

        for (const Terminal& terminal : TerminalsInOrder()) {
            const std::optional<std::string> path = FindProgram(terminal.program);
            if (!path) {
                remember(notFound, terminal.program);
                continue;
            }
            std::vector<std::string> args{terminal.program};
            args.insert(args.end(), terminal.leadIn.begin(), terminal.leadIn.end());
            args.push_back(console);
            args.push_back(folder);
            const int error = StartDetached(*path, args);
            if (error == 0)
                return;
            remember(failed, terminal.program + " (" + std::strerror(error) + ")");
        }

        if (failed.empty())
            throw ActionError("No terminal emulator was found to open the console window; tried " +
                              JoinNames(notFound) + ".");
        std::string message =
            "No terminal emulator could open the console window: " + JoinNames(failed) + " could not be started";
        if (!notFound.empty())
            message += ", and " + JoinNames(notFound) + " were not found";
        throw ActionError(message + ".");
    }

private:
    std::string appFolder_;
};

} // namespace

std::unique_ptr<Launcher> MakePlatformLauncher(const std::string& appFolder) {
    return std::make_unique<PosixLauncher>(appFolder);
}

} // namespace arkvel
