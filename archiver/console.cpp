#include "archiver/console.h"

#include "archiver/byte_stream.h"
#include "archiver/interrupt.h"
#include "archiver/platform.h"
#include "archiver/utf8_path.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace qzm {

namespace {

constexpr std::size_t kLineWidth = 78;
constexpr auto kProgressEvery = std::chrono::milliseconds(250);

// Writes UTF-8 text to stdout or stderr and flushes it.
// A write that fails (a closed pipe, a full disk) ends the work as an
// interruption does: nobody sees the rest, and what is unfinished is removed.
void WriteText(std::FILE* stream, std::string_view utf8) {
    if (WriteToConsole(stream, utf8))
        return;
    if (std::fwrite(utf8.data(), 1, utf8.size(), stream) != utf8.size() || std::fflush(stream) != 0) {
        std::clearerr(stream);
        RequestInterruption();
    }
}

// One line of standard input without its line end, into wiped memory:
// byte by byte from the descriptor, so that no buffer outside the wiped
// one (the C library's input buffer among them) ever holds it.
// False at the end of input.
bool ReadLineInto(Secret& line) {
    if (const std::optional<bool> got = ReadConsoleLine(line))
        return *got;
    line.clear();
    bool got = false;
    for (int c; (c = ReadInputByte()) >= 0;) {
        got = true;
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return got;
}

// Turns console echo off for its lifetime.
class EchoOffScope {
public:
    EchoOffScope() : restore_(EchoOff()) {}
    ~EchoOffScope() {
        if (restore_)
            restore_();
        WriteText(stderr, "\n");
    }
    EchoOffScope(const EchoOffScope&) = delete;
    EchoOffScope& operator=(const EchoOffScope&) = delete;

private:
    std::function<void()> restore_;
};

} // namespace

std::string Count(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

Console::Console()
    : inputTerminal_(IsTerminal(0)), outputTerminal_(IsTerminal(1)), start_(std::chrono::steady_clock::now()) {}

void Console::StartClock() {
    start_ = std::chrono::steady_clock::now();
    estimate_ = ProgressEstimate();
}

std::string Console::Took() const {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

void Console::Say(const std::string& line) {
    EndProgress();
    WriteText(stdout, line + '\n');
}

void Console::Warn(const std::string& line) {
    EndProgress();
    WriteText(stderr, line + '\n');
}

std::string Console::ReadLine(const char* what) {
    Secret line;
    const bool got = ReadLineInto(line);
    ThrowIfInterrupted();
    if (!got)
        throw Failure(std::string("No ") + what + " was given (standard input ended).");
    return std::string(line.begin(), line.end());
}

// Read into wiped memory: no ordinary string ever holds it.
Secret Console::ReadSecret() {
    Secret line;
    const bool got = ReadLineInto(line);
    ThrowIfInterrupted();
    if (!got)
        throw Failure("No passphrase was given (standard input ended).");
    return line;
}

Secret Console::Passphrase(bool confirm) {
    EndProgress();
    if (!inputTerminal_) {
        Secret line = ReadSecret();
        if (line.empty())
            throw Failure("An empty passphrase is not accepted.");
        return line;
    }
    // On a console a slip of the finger costs another try, not the run.
    for (unsigned attempt = 1;; ++attempt) {
        Secret first;
        // Echo goes off before the prompt shows, so nothing typed after
        // the prompt can ever be echoed.
        {
            EchoOffScope off;
            WriteText(stderr, "Passphrase: ");
            first = ReadSecret();
        }
        std::string refusal;
        if (first.empty()) {
            refusal = "An empty passphrase is not accepted";
        } else if (confirm) {
            Secret again;
            {
                EchoOffScope off;
                WriteText(stderr, "Passphrase again: ");
                again = ReadSecret();
            }
            if (again != first)
                refusal = "The two passphrases differ";
        }
        if (refusal.empty())
            return first;
        if (attempt == kPassphraseTries)
            throw Failure(refusal + (confirm ? "; nothing was written." : "."));
        Warn(refusal + "; try again.");
    }
}

bool Console::AskYesNo(const std::string& question) {
    EndProgress();
    for (;;) {
        WriteText(stderr, question + " [y/n] ");
        const std::string answer = ReadLine("answer");
        if (answer == "y" || answer == "Y" || answer == "yes")
            return true;
        if (answer == "n" || answer == "N" || answer == "no")
            return false;
    }
}

Console::Overwrite Console::AskOverwrite(const std::string& name) {
    EndProgress();
    for (;;) {
        WriteText(stderr, name + " exists. Overwrite? [y]es, [n]o, [a]ll, [q]uit: ");
        const std::string answer = ReadLine("answer");
        if (answer.empty())
            continue;
        switch (answer[0]) {
            case 'y':
            case 'Y':
                return Overwrite::Yes;
            case 'n':
            case 'N':
                return Overwrite::No;
            case 'a':
            case 'A':
                return Overwrite::All;
            case 'q':
            case 'Q':
                return Overwrite::Quit;
            default:
                break;
        }
    }
}

void Console::Progress(std::uint64_t done, std::uint64_t total, const std::string& name) {
    if (!outputTerminal_)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (progressShown_ && now - lastShown_ < kProgressEvery)
        return;
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    WriteText(stdout, "\r" + ProgressLine(estimate_.Figures(done, total, seconds), Printable(name)));
    progressShown_ = true;
}

void Console::EndProgress() {
    if (!progressShown_)
        return;
    WriteText(stdout, "\r" + std::string(kLineWidth, ' ') + "\r");
    progressShown_ = false;
}

} // namespace qzm
