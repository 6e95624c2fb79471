// arkvel-console [--script FILE] [--title TEXT] [--heading TEXT] [--folder-id DEV:INO] FOLDER
//
// The console layer on POSIX systems: a terminal emulator runs this program
// in place of the Windows command interpreter. It changes to FOLDER, reads
// the script and carries it out line by line: "ECHO OFF" and "ECHO ON"
// switch the showing of command lines, "PAUSE" waits for one key, and every
// other line is split into arguments the way a Windows program would split
// it and run directly, without a shell, its output going to the terminal.
//
// The script is FOLDER/run.bat, or with --script the launcher's private copy
// of it, which this program takes for itself: it runs it only when the file
// and its folder are the user's own and closed to others, and removes both
// as soon as the file is open, so no second console runs it. --title names
// the terminal window, --heading is shown before the script runs.
// --folder-id names the folder the program was started in by its device
// and inode: the script runs in that very folder, or, when FOLDER's path
// leads elsewhere by now (the folder was moved aside and another put in
// its place), not at all.

#include "console/script.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace arkvel::console;

constexpr const char* kScriptName = "run.bat";
constexpr const char* kPausePrompt = "Press any key to continue . . . ";

void Say(const std::string& line) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", line.c_str());
}

// Reads one byte from standard input. On a terminal, a single key press
// counts, without Enter and without echo; Ctrl+C counts as a key too. End of
// input, a closed input or an error also end the wait.
void WaitForKey() {
    // The terminal is switched before the prompt shows, so that a key
    // pressed as soon as the prompt appears is not echoed.
    termios saved{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios raw = saved;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    std::fputs(kPausePrompt, stdout);
    std::fflush(stdout);

    char key = 0;
    ssize_t got;
    do {
        got = read(STDIN_FILENO, &key, 1);
    } while (got < 0 && errno == EINTR);
    if (terminal) {
        // A key that sends several bytes (arrows, function keys) is one press.
        tcflush(STDIN_FILENO, TCIFLUSH);
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
    std::fputs("\n", stdout);
    std::fflush(stdout);
}

// As long as the path is: a folder's path has no fixed bound.
std::string CurrentFolder() {
    std::error_code failed;
    const std::string here = std::filesystem::current_path(failed).string();
    return failed ? std::string(".") : here;
}

// Runs one program and waits for it. The interpreter itself ignores Ctrl+C
// and Ctrl+\ so that interrupting the program still leads on to "PAUSE";
// the program gets the default handling back.
void RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        Say("The program " + args[0] + " could not be started: " + std::strerror(error) + ".");
        return;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

int RunScriptLines(const std::vector<std::string>& lines) {
    bool echo = true;
    const std::string prompt = CurrentFolder() + ">";
    for (const std::string& raw : lines) {
        const ScriptLine line = ClassifyLine(raw);
        if (line.kind == LineKind::Blank)
            continue;
        if (echo && !line.quiet) {
            std::printf("\n%s%s\n", prompt.c_str(), line.text.c_str());
            std::fflush(stdout);
        }
        switch (line.kind) {
            case LineKind::EchoOff:
                echo = false;
                break;
            case LineKind::EchoOn:
                echo = true;
                break;
            case LineKind::Pause:
                WaitForKey();
                break;
            case LineKind::Command: {
                const std::vector<std::string> args = SplitCommandLine(UndoPercentDoubling(line.text));
                if (!args.empty() && !args[0].empty())
                    RunProgram(args);
                else
                    Say("The line \"" + line.text + "\" names no program.");
                break;
            }
            case LineKind::Blank:
                break;
        }
    }
    return 0;
}

// The rest of an open file, or nothing with the reason in reason.
std::optional<std::string> ReadAll(int fd, std::string& reason) {
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got == 0)
            break;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            reason = std::strerror(errno);
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Whether a file or folder is this user's and closed to everybody else.
bool IsPrivate(int fd, bool folder) {
    struct stat info {};
    return fstat(fd, &info) == 0 && (folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode)) &&
           info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

// Opens the launcher's private copy and takes it: the file and the folder
// it lies in must be this user's and closed to others, or somebody else
// could have put them there; once open, both are removed, so the script
// runs only once. The descriptor, or -1 with the reason in reason.
int TakePrivateCopy(const std::string& name, std::string& reason) {
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    const int fd = openat(dir, file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
    } else if (!IsPrivate(dir, true) || !IsPrivate(fd, false)) {
        reason = "it or its folder is not this user's own and closed to others, so it is not run";
    } else if (unlinkat(dir, file.c_str(), 0) != 0) {
        reason = errno == ENOENT ? std::string("another console has taken it") : std::strerror(errno);
    } else {
        close(dir);
        if (slash != std::string::npos && slash > 0)
            rmdir(folder.c_str());
        return fd;
    }
    if (fd >= 0)
        close(fd);
    close(dir);
    return -1;
}

// The whole file, or nothing with the reason in reason. A private copy is
// taken (see TakePrivateCopy).
std::optional<std::string> ReadScript(const std::string& name, bool take, std::string& reason) {
    const int fd = take ? TakePrivateCopy(name, reason) : open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (!take)
            reason = std::strerror(errno);
        return std::nullopt;
    }
    std::optional<std::string> bytes = ReadAll(fd, reason);
    close(fd);
    return bytes;
}

// Names the terminal window with the standard escape sequence, for
// terminals that take no title on their command line. Control characters
// would end the sequence early and are left out.
void SetWindowTitle(const std::string& title) {
    if (title.empty() || !isatty(STDOUT_FILENO))
        return;
    std::string clean;
    for (char c : title) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F)
            clean += c;
    }
    std::printf("\033]2;%s\007", clean.c_str());
    std::fflush(stdout);
}

// Changes to the folder; with an identity ("DEV:INO"), only when the
// folder the path leads to is that very one, entered through the
// descriptor it was checked on. Says why not and waits for a key.
bool EnterFolder(const std::string& folder, const std::string& identity) {
    const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    std::string problem;
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0) {
        problem = "Cannot change to the folder " + folder + ": " + std::strerror(errno) + ".";
    } else if (!identity.empty() && identity != std::to_string(info.st_dev) + ":" + std::to_string(info.st_ino)) {
        problem = "The folder " + folder +
                  " is no longer the one the program was started in: it was moved or replaced, so nothing is run.";
    } else if (fchdir(fd) != 0) {
        problem = "Cannot change to the folder " + folder + ": " + std::strerror(errno) + ".";
    }
    if (fd >= 0)
        close(fd);
    if (problem.empty())
        return true;
    Say(problem);
    WaitForKey();
    return false;
}

struct Options {
    std::string folder;
    std::string script;
    std::string title;
    std::string heading;
    std::string folderId;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--script")
            options.script = argv[i + 1];
        else if (name == "--title")
            options.title = argv[i + 1];
        else if (name == "--heading")
            options.heading = argv[i + 1];
        else if (name == "--folder-id")
            options.folderId = argv[i + 1];
        else
            break;
    }
    if (i != argc - 1)
        return std::nullopt;
    options.folder = argv[i];
    return options;
}

} // namespace

int main(int argc, char** argv) {
    // Interrupts are meant for the program being run, not for the script.
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);

    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        Say("Usage: arkvel-console [--script FILE] [--title TEXT] [--heading TEXT] [--folder-id DEV:INO] FOLDER");
        return 2;
    }
    SetWindowTitle(options->title);
    // The private copy is taken before anything else can fail, so that the
    // launcher sees this console has run.
    std::string reason;
    const bool take = !options->script.empty();
    const std::string scriptName = take ? options->script : options->folder + "/" + kScriptName;
    const std::optional<std::string> script = ReadScript(scriptName, take, reason);

    const std::string& folder = options->folder;
    if (!EnterFolder(folder, options->folderId))
        return 1;
    if (!script) {
        Say("Cannot read " + scriptName + ": " + reason + ".");
        WaitForKey();
        return 1;
    }
    if (!options->heading.empty()) {
        std::printf("%s\n", options->heading.c_str());
        std::fflush(stdout);
    }
    return RunScriptLines(SplitScriptLines(*script));
}
