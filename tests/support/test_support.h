#pragma once

// Helpers for tests that run real programs in real folders (POSIX; the
// folders themselves, in folders.h, are for every platform).

#include "tests/support/folders.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace arkvel::testing {

// Copies a program and keeps it executable.
void CopyProgram(const std::filesystem::path& from, const std::filesystem::path& to);

// What a program printed on standard output and standard error together,
// and how it ended: its exit status, or 128 + the signal that ended it.
struct ProcessResult {
    int status = -1;
    std::string output;
    int signal = 0;   // the signal that ended it, or 0 when it exited
    long peakKiB = 0; // the largest resident set it reached
};

enum class Input {
    Empty,  // standard input reads end of file at once
    Closed, // standard input is not open at all
    Text,   // standard input is a file holding ProcessOptions::inputText
};

// How a program is started.
struct ProcessOptions {
    std::filesystem::path folder; // its current folder; empty: the test's own
    Input input = Input::Empty;
    std::string inputText; // with Input::Text: what it reads, then end of file
    int umask = -1;        // its umask; -1: the test's own
    // As the ordinary user nobody, without groups, when the tests run as
    // root: root reads and writes every file whatever its mode.
    bool unprivileged = false;
};

// Runs a program to its end.
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options);
// Runs a program to its end with the given current folder.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& folder,
                         Input input = Input::Empty);

// A program started in the background, its output gathered as it comes
// (until every holder of its standard output and error has closed them).
// Ended with SIGKILL when the object goes before Finish.
class Process {
public:
    Process(const std::vector<std::string>& argv, const ProcessOptions& options);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Whether it ends within the bound. It is not reaped, so Finish still
    // tells how it ended.
    bool EndsWithin(std::chrono::milliseconds bound) const;
    // Its resident set now, or -1 once it has ended.
    long ResidentKiB() const;
    void Signal(int signal) const;
    // Waits for it to end and for its output to close.
    ProcessResult Finish();

private:
    int pid_ = -1;
    bool finished_ = false;
    std::string output_;
    std::thread reader_; // reads output_ until it closes
};

// A program on a pseudo terminal of its own, its controlling terminal, driven
// as a user at a console drives it: wait for a prompt, type an answer. Ended
// with SIGKILL when the object goes before Finish.
class PtyProcess {
public:
    explicit PtyProcess(const std::vector<std::string>& argv);
    ~PtyProcess();
    PtyProcess(const PtyProcess&) = delete;
    PtyProcess& operator=(const PtyProcess&) = delete;

    // Reads its output until the text shows after the previous match; false
    // when the bound passes or its output ends first.
    bool Expect(const std::string& text, std::chrono::milliseconds bound = std::chrono::seconds(60));
    // Types the bytes as they stand, or the line and Enter.
    void Send(const std::string& bytes) const;
    void SendLine(const std::string& line) const { Send(line + "\n"); }
    // Reads the rest of its output and reaps it: its exit status, 128 + the
    // signal that ended it, or -1 when it has not ended within the bound (it
    // is then killed).
    int Finish(std::chrono::milliseconds bound = std::chrono::seconds(60));

    // Everything it has written so far.
    const std::string& Output() const { return seen_; }

private:
    // Reads what comes until the deadline; false once the output has ended
    // or the deadline passed with nothing read.
    bool ReadSome(std::chrono::steady_clock::time_point deadline);

    int pid_ = -1;
    int fd_ = -1;
    bool finished_ = false;
    std::string seen_;
    std::size_t mark_ = 0;
};

// Checks the condition every 10 ms, sleeping in between, until it holds or
// the bound passes; returns whether it held. Runs no event loop (a widget
// test waits with ProcessEventsUntil).
bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(20));

// Waits for the child process to end, checking every 10 ms, and reaps it:
// its wait status, or nothing when it still runs once the bound has passed
// (it is then left running).
std::optional<int> WaitForExit(int pid, std::chrono::milliseconds bound);

// The lines of the file the recorder writes, each split at TAB:
// the recorder's current folder first, then its arguments. Empty when the
// file does not exist.
std::vector<std::vector<std::string>> ReadRecord(const std::filesystem::path& recordFile);

// The environment variable set (or removed when value is nullopt; an empty
// string sets it empty) for the life of the object, then put back.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// The program's full path when it lies in a folder of PATH.
std::optional<std::filesystem::path> FindOnPath(const std::string& name);

// An X server of its own (Xvfb) on a display number the server picks itself;
// stopped, with every window on it, when the object goes.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::filesystem::path& xvfb);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& display() const { return display_; }

private:
    int pid_ = -1;
    std::string display_;
};

} // namespace arkvel::testing
