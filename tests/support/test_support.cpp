/*
 * POSIX helpers that run the tests' programs and watch what they do. RunProcess forks a child
 * whose stdout and stderr share one pipe, reads the pipe to end of file and then reaps the child.
 * WaitUntil polls a condition against a steady-clock bound, and VirtualDisplay also uses it to
 * read the display number. ReadRecord splits the recorder's tab-separated lines, and the scoped
 * classes restore the environment or the current folder in their destructors.
 */
#include "tests/support/test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

extern char** environ;

namespace arkvel::testing {

// mkdtemp rewrites the trailing XXXXXX in the string's own buffer and creates the folder, so
// pattern then holds the real path.
TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void CopyProgram(const fs::path& from, const fs::path& to) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    // With no perm_options the mode is replaced outright: owner rwx, group r-x and nothing for
    // others, whatever the source had.
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

ProcessResult RunProcess(const std::vector<std::string>& argv, const fs::path& folder, Input input) {
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const std::string folderText = folder.string();

    int output[2];
    // Both ends are close-on-exec, but the copies dup2 makes for stdout and stderr are not, so the
    // started program holds only those.
    if (pipe2(output, O_CLOEXEC) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    const pid_t child = fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "fork");
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        if (input == Input::Closed) {
            close(STDIN_FILENO);
        } else {
            const int empty = open("/dev/null", O_RDONLY);
            dup2(empty, STDIN_FILENO);
        }
        // Exit code 126 means the folder could not be entered and 127 means execv failed; the
        // parent sees both as ordinary statuses.
        if (chdir(folderText.c_str()) != 0)
            _exit(126);
        execv(args[0], args.data());
        _exit(127);
    }
    // The parent drops its write end; otherwise read would never return 0, since the pipe would
    // still have a writer.
    close(output[1]);
    ProcessResult result;
    char buffer[4096];
    // Reads until every holder of the write end has closed it. EINTR is retried, and any other
    // error keeps only what was read so far.
    for (;;) {
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal reports 128 plus the signal's number; for example, SIGKILL (9)
    // gives 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

// The condition is tried before the deadline is checked, so a zero bound still calls it once.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<std::vector<std::string>> ReadRecord(const fs::path& recordFile) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(ReadFile(recordFile));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // When no tab remains, tab is npos and substr takes the rest of the line; for example,
            // "a\tx\t" gives "a", "x" and a trailing "".
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        lines.push_back(std::move(fields));
    }
    return lines;
}

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str()))
        old_ = old;
    if (value)
        setenv(name_.c_str(), value->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    if (old_)
        setenv(name_.c_str(), old_->c_str(), 1);
    else
        unsetenv(name_.c_str());
}

ScopedCurrentFolder::ScopedCurrentFolder(const fs::path& folder) : old_(fs::current_path()) {
    fs::current_path(folder);
}

ScopedCurrentFolder::~ScopedCurrentFolder() {
    std::error_code ignored;
    fs::current_path(old_, ignored);
}

std::optional<std::filesystem::path> FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Testing start <= size lets a trailing colon yield an empty entry, and an empty entry gives
    // the bare name, which is tried in the current folder. For example, "a::b" tries a/name, then
    // name, then b/name.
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

VirtualDisplay::VirtualDisplay(const std::filesystem::path& xvfb) {
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        return;
    // Only the read end is close-on-exec, because the write end must reach Xvfb. With -displayfd,
    // Xvfb writes the display number it chose to that descriptor, followed by a newline.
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
    const int error = posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ);
    // The write end is closed right after the spawn, so that if Xvfb exits, the read end sees end
    // of file.
    close(numberPipe[1]);
    if (error != 0) {
        pid_ = -1;
        close(numberPipe[0]);
        return;
    }
    std::string number;
    // Reads one byte per try, with each poll waiting up to 100 ms and the whole wait bounded by 30
    // s. A newline, end of file or read error stops it; for example, "12\n" leaves number as "12"
    // and display_ as ":12".
    WaitUntil(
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
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
        display_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // pid_ is -1 after a failed spawn. waitpid reaps the server once SIGTERM has ended it.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

} // namespace arkvel::testing
