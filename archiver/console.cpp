#include "console.h"

#include "byte_stream.h"
#include "interrupt.h"
#include "platform.h"
#include "utf8_path.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace qzm {

namespace {

// Length of the well-formed UTF-8 sequence starting at `i`, 0 if none.
std::size_t SequenceAt(const std::string& s, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = at(i);
    if (c < 0x80)
        return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0)
            low = 0xA0;
        if (c == 0xED)
            high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0)
            low = 0x90;
        if (c == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    if (at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (at(i + k) < 0x80 || at(i + k) > 0xBF)
            return 0;
    return n;
}

// C1 controls (U+0080..U+009F; U+009B starts a terminal escape sequence)
// and the bidirectional embeddings, overrides and isolates (U+202A..U+202E,
// U+2066..U+2069), which can make a name show other than it is.
bool IsHiddenControl(const std::string& s, std::size_t i, std::size_t n) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    if (n == 2)
        return at(i) == 0xC2 && at(i + 1) <= 0x9F;
    if (n == 3 && at(i) == 0xE2)
        return (at(i + 1) == 0x80 && at(i + 2) >= 0xAA && at(i + 2) <= 0xAE) ||
               (at(i + 1) == 0x81 && at(i + 2) >= 0xA6 && at(i + 2) <= 0xA9);
    return false;
}

} // namespace

bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = SequenceAt(s, i);
        if (n == 0)
            return false;
        i += n;
    }
    return true;
}

std::string Printable(const std::string& utf8) {
    // The front end escapes names the same way (its PrintableName); the
    // tests hold the two to it.
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = SequenceAt(utf8, i);
        const auto c = static_cast<unsigned char>(utf8[i]);
        // C0, DEL, and C1 (U+0080..U+009F: 0xC2 and 0x80..0x9F).
        const bool control = n != 0 && (c < 0x20 || c == 0x7f || IsHiddenControl(utf8, i, n));
        if (n == 0 || control) {
            for (std::size_t k = 0; k < (n == 0 ? 1 : n); ++k) {
                const auto b = static_cast<unsigned char>(utf8[i + k]);
                out += "\\x";
                out += hex[b >> 4];
                out += hex[b & 15];
            }
            i += n == 0 ? 1 : n;
        } else {
            out.append(utf8, i, n);
            i += n;
        }
    }
    return out;
}

namespace {

// The progress line stays within 78 columns: the figures, then as much of
// the name as fits.
constexpr std::size_t kLineWidth = 78;
constexpr std::size_t kFiguresWidth = 46;
constexpr auto kProgressEvery = std::chrono::milliseconds(250);

// "812 KiB", "12.3 MiB", "1.50 GiB".
std::string Amount(double bytes) {
    char text[32];
    if (bytes < 1024.0 * 1024)
        std::snprintf(text, sizeof text, "%.0f KiB", bytes / 1024);
    else if (bytes < 1024.0 * 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024 * 1024));
    else
        std::snprintf(text, sizeof text, "%.2f GiB", bytes / (1024.0 * 1024 * 1024));
    return text;
}

// "0:07", "12:34", "3:02:10".
std::string Clock(double seconds) {
    const auto s = static_cast<unsigned long long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%llu:%02llu", s / 60, s % 60);
    return text;
}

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

Console::Console()
    : inputTerminal_(IsTerminal(0)), outputTerminal_(IsTerminal(1)), start_(std::chrono::steady_clock::now()) {}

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
    Secret first;
    if (!inputTerminal_) {
        first = ReadSecret();
    } else {
        // Echo goes off before the prompt shows, so nothing typed after
        // the prompt can ever be echoed.
        {
            EchoOffScope off;
            WriteText(stderr, "Passphrase: ");
            first = ReadSecret();
        }
        if (confirm) {
            Secret again;
            {
                EchoOffScope off;
                WriteText(stderr, "Passphrase again: ");
                again = ReadSecret();
            }
            if (again != first)
                throw Failure("The two passphrases differ; nothing was written.");
        }
    }
    if (first.empty())
        throw Failure("An empty passphrase is not accepted.");
    return first;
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
    done = std::min(done, total);
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    // Appended piece by piece: GCC 12 warns wrongly of overlapping copies
    // in a literal + a temporary string.
    std::string figures = "\r";
    figures += std::to_string(percent) + "%  " + Amount(static_cast<double>(done)) + " of " +
               Amount(static_cast<double>(total)) + "  " + Amount(rate) + "/s";
    if (rate > 0 && done < total)
        figures += "  " + Clock(static_cast<double>(total - done) / rate) + " left";
    figures.resize(std::max(figures.size(), kFiguresWidth + 1), ' ');
    const std::size_t nameWidth = kLineWidth + 1 - figures.size(); // the '\r' takes no column
    // Widths count characters, not bytes, and a cut never splits one.
    const std::string full = Printable(name);
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < full.size(); ++i)
        if ((static_cast<unsigned char>(full[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    std::string shown = full;
    std::size_t width = starts.size();
    if (width > nameWidth) {
        shown = "..." + full.substr(starts[width - (nameWidth - 3)]);
        width = nameWidth;
    }
    shown.append(nameWidth - width, ' ');
    WriteText(stdout, figures + shown);
    progressShown_ = true;
}

void Console::EndProgress() {
    if (!progressShown_)
        return;
    WriteText(stdout, "\r" + std::string(kLineWidth, ' ') + "\r");
    progressShown_ = false;
}

} // namespace qzm
