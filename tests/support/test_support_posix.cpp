/*
 * Starts child programs for tests on POSIX and reports what they printed and how they ended.
 * Process forks the child with its standard input, folder, umask and user set up, while a
 * background thread drains the pipe shared by standard output and error into a buffer that Finish
 * reads only after joining that thread; wait4 then gives the status and the peak resident set.
 * PtyProcess puts the child on a pseudo terminal and moves a match mark through everything read,
 * so each Expect searches only past the previous match. PollUntil drives WaitForExit and the wait
 * for the display number that VirtualDisplay reads from Xvfb through a pipe.
 */
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <grp.h>
#include <malloc.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

// Passed to posix_spawn below so that Xvfb gets the test's own environment.
extern char** environ;

namespace arkvel::testing {

// An existing target is overwritten, and its mode is then set outright to rwxr-x---, replacing
// whatever bits the copy carried, so others get no access to it.
void CopyProgram(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

namespace {

// Used both as the user and as the group id when a child drops root in Process.
const uid_t kNobody = 65534;

// A file holding the bytes, open for reading from its start and already
// removed from its folder.
int InputFile(const std::string& bytes) {
    // mkostemp rewrites the trailing XXXXXX in place, so afterwards pattern names the file that
    // was made, for unlink and for the error messages.
    std::string pattern = (fs::temp_directory_path() / "arkvel-input-XXXXXX").string();
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "mkostemp " + pattern);
    // Removed at once: the file then lasts only while a descriptor is open on it, so nothing is
    // left in the temporary folder even when a test fails.
    unlink(pattern.c_str());
    // write may take fewer bytes than asked; the loop resumes at done and retries a write cut
    // short by a signal.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0) {
            const int error = errno;
            close(fd);
            throw std::system_error(error, std::generic_category(), "write " + pattern);
        }
        done += static_cast<std::size_t>(wrote);
    }
    // The child inherits this offset; without the rewind it would read end of file at once.
    lseek(fd, 0, SEEK_SET);
    return fd;
}

} // namespace

// Both the argument vector and the folder string point into memory made here, so the child uses
// them after fork without allocating; the pointers stay valid because argv outlives the exec.
Process::Process(const std::vector<std::string>& argv, const ProcessOptions& options) {
    // Everything the child needs is made before it is forked.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::string folder = options.folder.string();
    // input stays -1 for Input::Closed, and the child then closes its descriptor 0 instead of
    // replacing it.
    int input = -1;
    if (options.input == Input::Empty && (input = open("/dev/null", O_RDONLY | O_CLOEXEC)) < 0)
        throw std::system_error(errno, std::generic_category(), "open /dev/null");
    if (options.input == Input::Text)
        input = InputFile(options.inputText);
    // A single pipe takes both standard output and standard error, so their text interleaves in
    // the order written; every descriptor here is close-on-exec and only the dup2 copies lose that
    // flag, so the program inherits just 0, 1 and 2 from this code.
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        const int error = errno;
        if (input >= 0)
            close(input);
        throw std::system_error(error, std::generic_category(), "pipe");
    }
    // Until it starts the program the child holds the test's own pages, and
    // they count in its peak resident set: the test gives back first what it
    // has freed.
    malloc_trim(0);
    pid_ = fork();
    if (pid_ == 0) {
        // In the child, before exec, the write end becomes both output streams.
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        if (input >= 0)
            dup2(input, STDIN_FILENO);
        else
            close(STDIN_FILENO);
        // A failed chdir exits with 126, a failed switch of user with 125 and a failed exec with
        // 127, so the status tells a test which step went wrong.
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(126);
        if (options.umask >= 0)
            umask(static_cast<mode_t>(options.umask));
        // The order matters: groups and group id must change while the process is still root,
        // since after setuid it may no longer change them; nothing changes when the test does not
        // run as root.
        if (options.unprivileged && geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(125);
        execv(args[0], args.data());
        _exit(127);
    }
    // errno is saved right after fork, before the close calls below can overwrite it.
    const int error = errno;
    // The parent drops its write end so the reader meets end of file once the child and anything
    // it started have closed theirs.
    close(output[1]);
    if (input >= 0)
        close(input);
    if (pid_ < 0) {
        close(output[0]);
        throw std::system_error(error, std::generic_category(), "fork");
    }
    // The thread owns the read end and is the only writer of output_ until Finish joins it; no
    // other member may touch output_ before then.
    reader_ = std::thread([this, from = output[0]] {
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(from, buffer, sizeof buffer);
            if (got > 0)
                output_.append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                break;
        }
        close(from);
    });
}

// A process left running is killed and then reaped through Finish, which also joins the reader
// thread so the std::thread is not destroyed while joinable.
Process::~Process() {
    if (!finished_) {
        Signal(SIGKILL);
        Finish();
    }
}

// A pidfd becomes readable once the process ends, which tells that it has ended without reaping
// it; when no pidfd can be opened the answer is false.
bool Process::EndsWithin(std::chrono::milliseconds bound) const {
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (fd < 0)
        return false;
    pollfd ended{fd, POLLIN, 0};
    const bool done = poll(&ended, 1, static_cast<int>(bound.count())) == 1;
    close(fd);
    return done;
}

// Reads the VmRSS line of /proc/<pid>/status; atol skips the spaces after "VmRSS:" and stops at "
// kB". With no such line, as for a process that has ended, the result is -1.
long Process::ResidentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

void Process::Signal(int signal) const { kill(pid_, signal); }

// Joining first waits for the pipe to close, not for the child: a descendant still holding the
// output keeps Finish waiting after the child itself has ended.
ProcessResult Process::Finish() {
    ProcessResult result;
    reader_.join();
    result.output = std::move(output_);
    int status = 0;
    rusage usage{};
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    finished_ = true;
    // Any status that is not a normal exit is read as a signal, giving 128 plus its number;
    // SIGKILL, for example, gives 137.
    if (WIFEXITED(status)) {
        result.status = WEXITSTATUS(status);
    } else {
        result.signal = WTERMSIG(status);
        result.status = 128 + result.signal;
    }
    // On Linux ru_maxrss is counted in kilobytes, matching peakKiB.
    result.peakKiB = usage.ru_maxrss;
    return result;
}

// forkpty starts the child in a new session whose standard streams and controlling terminal are
// the terminal's other side; fd_ is the side this object reads and writes, and carries both output
// streams mixed.
PtyProcess::PtyProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_ = forkpty(&fd_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
        execv(args[0], args.data());
        _exit(127);
    }
    if (pid_ < 0)
        throw std::system_error(errno, std::generic_category(), "forkpty");
}

// A child not reaped by Finish is killed and reaped here; the terminal descriptor is closed in
// either case.
PtyProcess::~PtyProcess() {
    if (!finished_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    close(fd_);
}

// Returns true after one read of up to 4096 bytes; a remaining time under one millisecond counts
// as passed, since poll takes whole milliseconds.
bool PtyProcess::ReadSome(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
        return false;
    char buffer[4096];
    const ssize_t got = read(fd_, buffer, sizeof buffer);
    if (got <= 0) // EIO once the program and every holder of the terminal are gone
        return false;
    seen_.append(buffer, static_cast<std::size_t>(got));
    return true;
}

// The bound covers the whole wait, not each read, and text already in seen_ past the mark matches
// without reading anything.
bool PtyProcess::Expect(const std::string& text, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (seen_.find(text, mark_) == std::string::npos)
        if (!ReadSome(deadline))
            return false;
    // The mark moves to just past the match: with seen_ "Name: Name: " and mark 0, Expect("Name:")
    // leaves mark at 5, so a second Expect("Name:") needs the later copy.
    mark_ = seen_.find(text, mark_) + text.size();
    return true;
}

// Bytes written here reach the program as typed input; partial writes resume where they stopped,
// and a write cut short by a signal is retried.
void PtyProcess::Send(const std::string& bytes) const {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = write(fd_, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            throw std::system_error(errno, std::generic_category(), "write to the terminal");
        done += static_cast<std::size_t>(wrote);
    }
}

// Reads until the output ends or the deadline passes, then waits for the exit with whatever time
// remains, clamped at zero so the waiter still checks once.
int PtyProcess::Finish(std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (ReadSome(deadline)) {
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const std::optional<int> status = WaitForExit(pid_, std::max(left, std::chrono::milliseconds(0)));
    if (!status)
        return -1; // killed and reaped when the object goes
    finished_ = true;
    if (WIFEXITED(*status))
        return WEXITSTATUS(*status);
    return 128 + WTERMSIG(*status);
}

// The temporary is finished when its destructor runs, so nothing is signalled.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
    return Process(argv, options).Finish();
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const fs::path& folder, Input input) {
    ProcessOptions options;
    options.folder = folder;
    options.input = input;
    return RunProcess(argv, options);
}

// The condition is always checked at least once, and once more after the last sleep before false
// is returned, so with a zero bound it runs exactly once.
bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// waitpid with WNOHANG returns 0 while the child runs and -1 on an error, and both keep the
// polling going; only a return equal to pid counts, and that call has also reaped it.
std::optional<int> WaitForExit(int pid, std::chrono::milliseconds bound) {
    int status = 0;
    if (!PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, bound))
        return std::nullopt;
    return status;
}

// Splits each line at every TAB, keeping empty fields; an empty line yields one empty field.
std::vector<std::vector<std::string>> ReadRecord(const fs::path& recordFile) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(ReadFile(recordFile));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // When no TAB is left, npos - start makes substr take the rest: "a\tb\t" gives "a",
            // "b" and "".
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        lines.push_back(std::move(fields));
    }
    return lines;
}

// The old value is copied, since the pointer from getenv need not stay valid after setenv; when
// the variable was unset old_ stays empty.
ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str()))
        old_ = old;
    if (value)
        setenv(name_.c_str(), value->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

// A variable absent before is removed again rather than left set.
ScopedEnv::~ScopedEnv() {
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

// Without PATH the search uses "/usr/bin:/bin". A candidate is taken when access reports it
// executable for this process.
std::optional<std::filesystem::path> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Using <= visits a trailing empty entry too, so "/bin:" tries "/bin" and then the name on its
    // own, relative to the current folder; with "/a:/b" start goes 0, 3, then 6 and stops.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// Xvfb writes the display number it chose to the given descriptor, followed by a newline.
VirtualDisplay::VirtualDisplay(const std::filesystem::path& xvfb) {
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return;
    // The read end is close-on-exec so Xvfb holds only the write end, whose number goes on its
    // command line after -displayfd.
    fcntl(numberPipe[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(numberPipe[1]);
    const std::string program = xvfb.string();
    std::vector<char*> argv{const_cast<char*>(program.c_str()),
                            const_cast<char*>("-displayfd"),
                            const_cast<char*>(fd.c_str()),
                            const_cast<char*>("-nolisten"),
                            const_cast<char*>("tcp"),
                            const_cast<char*>("-screen"),
                            const_cast<char*>("0"),
                            const_cast<char*>("800x600x24"),
                            nullptr};
    // posix_spawn returns its error number rather than setting errno; on failure pid_ goes back to
    // -1 so the destructor signals nothing.
    const int error = posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ);
    // With the parent's copy of the write end closed, a read meets end of file once Xvfb closes or
    // exits.
    close(numberPipe[1]);
    if (error != 0) {
        pid_ = -1;
        close(numberPipe[0]);
        return;
    }
    std::string number;
    // One byte per check, each waiting up to 100 ms: for "99\n" the third check sees the newline
    // and stops; end of file or an error also stops, and the whole wait is bounded by 30 s.
    PollUntil(
        [&] {
            pollfd ready{numberPipe[0], POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0)
                return false;
            char c = 0;
            if (read(numberPipe[0], &c, 1) != 1)
                return true;
            if (c == '\n')
                return true;
            number += c;
            return false;
        },
        std::chrono::seconds(30));
    close(numberPipe[0]);
    // Only a non-empty run of digits is taken, giving ":99" for "99"; otherwise display_ stays
    // empty even though the server may still be running, and the destructor stops it.
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        display_ = ":" + number;
}

// SIGTERM, then waits until the server has ended before the object goes.
VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

} // namespace arkvel::testing
