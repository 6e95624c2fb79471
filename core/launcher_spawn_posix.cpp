// The processes of a start. Between fork and exec only async-signal-safe
// calls are made: everything the child needs is prepared beforehand.

#include "core/launcher_spawn_posix.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace arkvel {

namespace {

// Where the child keeps its end of the exec pipe once every other
// descriptor above standard error is closed.
constexpr int kExecReport = 3;

void Note(int fd, StartNote::Kind kind, int value) {
    const StartNote note{kind, value};
    (void)!write(fd, &note, sizeof note);
}

std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (const std::string& text : strings)
        pointers.push_back(const_cast<char*>(text.c_str()));
    pointers.push_back(nullptr);
    return pointers;
}

// Closes every descriptor from `from` on. close_range where the kernel has
// it, else one by one up to the limit found before the fork.
void CloseFrom(int from, int limit) {
    if (close_range(static_cast<unsigned>(from), ~0u, 0) == 0)
        return;
    for (int fd = from; fd < limit; ++fd)
        close(fd);
}

// The child: a clean signal state, the prepared folder, no inherited
// descriptor but the standard three, then the program. An exec failure is
// written to the report pipe, which closes by itself on success.
[[noreturn]] void RunChild(const char* path, char* const* argv, char* const* envp, const char* folder, int report,
                           int limit) {
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGCHLD, SIGHUP, SIGTERM})
        sigaction(signal, &standard, nullptr);
    if (chdir(folder) != 0 && chdir("/") != 0)
        _exit(127);
    if (report != kExecReport && dup2(report, kExecReport) < 0)
        _exit(127);
    fcntl(kExecReport, F_SETFD, FD_CLOEXEC);
    CloseFrom(kExecReport + 1, limit);
    execve(path, argv, envp);
    const int error = errno;
    (void)!write(kExecReport, &error, sizeof error);
    _exit(127);
}

// The watcher: starts the child, tells whether the exec worked, then
// whether the child ended within the grace time.
[[noreturn]] void RunWatcher(int notes, int exec[2], const char* path, char* const* argv, char* const* envp,
                             const char* folder, long graceMilliseconds, int limit) {
    setsid();
    const pid_t child = fork();
    if (child < 0) {
        Note(notes, StartNote::ExecFailed, errno);
        _exit(1);
    }
    if (child == 0) {
        close(notes);
        close(exec[0]);
        RunChild(path, argv, envp, folder, exec[1], limit);
    }
    close(exec[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(exec[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof error)) {
        Note(notes, StartNote::ExecFailed, error);
        _exit(0);
    }
    Note(notes, StartNote::Started, 0);
    const timespec step{0, 10 * 1000 * 1000};
    for (long waited = 0; waited < graceMilliseconds; waited += 10) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            Note(notes, StartNote::Exited, status);
            _exit(0);
        }
        nanosleep(&step, nullptr);
    }
    Note(notes, StartNote::StillRunning, 0);
    // Then it tells when the program ends, however late.
    int status = 0;
    pid_t ended;
    do {
        ended = waitpid(child, &status, 0);
    } while (ended < 0 && errno == EINTR);
    if (ended == child)
        Note(notes, StartNote::Exited, status);
    _exit(0);
}

} // namespace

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

std::variant<Started, int> StartWatched(const std::string& path, const std::vector<std::string>& args,
                                        const SpawnSetup& setup) {
    const std::vector<char*> argv = Pointers(args);
    const std::vector<char*> envp = Pointers(setup.environment);
    rlimit files{};
    const int limit = getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY
                          ? static_cast<int>(std::min<rlim_t>(files.rlim_cur, 1 << 20))
                          : 1 << 16;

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
        close(notes[0]);
        RunWatcher(notes[1], exec, path.c_str(), argv.data(), envp.data(), setup.folder.c_str(),
                   setup.graceMilliseconds, limit);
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

} // namespace arkvel
