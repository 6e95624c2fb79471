#include "platform.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <clocale>
#include <cstring>
#include <string>

#include <io.h>
#include <windows.h>

namespace qzm {

// Console text goes through the wide console calls, so the console's own
// code page stays as the user set it. Where the C library has no UTF-8
// locale, the system's code page: the tar library then reads every name
// through wide characters, and can write the names that code page holds
// (the others are skipped and named).
void UseUtf8Locale() {
    if (!std::setlocale(LC_ALL, ".UTF-8"))
        std::setlocale(LC_ALL, "");
}

std::vector<std::string> Arguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string s(static_cast<std::size_t>(n > 0 ? n - 1 : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, s.data(), n, nullptr, nullptr);
        args.push_back(s);
    }
    LocalFree(wide);
    return args;
}

bool IsTerminal(int fd) { return _isatty(fd) != 0; }

std::function<void()> EchoOff() {
    const HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    DWORD saved = 0;
    if (!GetConsoleMode(handle, &saved))
        return {};
    SetConsoleMode(handle, saved & ~ENABLE_ECHO_INPUT);
    return [handle, saved] { SetConsoleMode(handle, saved); };
}

std::FILE* OpenFile(const std::filesystem::path& p, const char* mode) {
    const std::wstring wmode(mode, mode + std::strlen(mode));
    return _wfopen(p.c_str(), wmode.c_str());
}

bool LocalTime(std::time_t t, std::tm& out) { return localtime_s(&out, &t) == 0; }

bool IsNameSeparator(char c) { return c == '/' || c == '\\'; }

std::string UnsafeWholeName(const std::string& name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
        return "its path is absolute";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return "it starts with a drive letter";
    return {};
}

// A ':' names an alternate data stream of a file; the others cannot be in
// a file name at all. A '?' is also what a name read from an archive holds
// for each character the system's code page lacks.
std::string UnsafeNameStep(const std::string& step) {
    if (step.find(':') != std::string::npos)
        return "its name contains ':'";
    const std::size_t at = step.find_first_of("<>\"|?*");
    if (at != std::string::npos)
        return std::string("its name contains '") + step[at] +
               "', which Windows file names cannot hold (a '?' also stands for a character this system's code "
               "page lacks)";
    return {};
}

std::time_t ModificationTime(const std::filesystem::path& p) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(p, ec);
    if (ec)
        return 0;
    using std::chrono::seconds;
    const auto epoch = std::chrono::file_clock::to_sys(std::chrono::file_clock::time_point{});
    return static_cast<std::time_t>(std::chrono::duration_cast<seconds>(t.time_since_epoch()).count() +
                                    std::chrono::duration_cast<seconds>(epoch.time_since_epoch()).count());
}

// Files carry no POSIX permission bits here.
unsigned CreationMask() { return 0; }

namespace {

HANDLE ConsoleOf(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && GetConsoleMode(handle, &mode) ? handle : nullptr;
}

} // namespace

bool WriteToConsole(std::FILE* stream, std::string_view utf8) {
    const HANDLE console = ConsoleOf(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    if (!console)
        return false;
    if (utf8.empty())
        return true;
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        if (!WriteConsoleW(console, wide.data() + done, part, &written, nullptr) || written == 0)
            return true;
        done += written;
    }
    return true;
}

std::optional<bool> ReadConsoleLine(Secret& line) {
    const HANDLE console = ConsoleOf(STD_INPUT_HANDLE);
    if (!console)
        return std::nullopt;
    line.clear();
    // Characters, not bytes: a console reading in its code page would turn
    // whatever that page lacks into something else.
    Botan::secure_vector<wchar_t> wide;
    bool got = false;
    for (;;) {
        wchar_t c = 0;
        DWORD read = 0;
        if (!ReadConsoleW(console, &c, 1, &read, nullptr) || read == 0)
            break;
        got = true;
        if (c == L'\n')
            break;
        if (c == 0x1A && wide.empty()) // Ctrl+Z at the start of a line ends the input
            return false;
        wide.push_back(c);
    }
    if (!wide.empty() && wide.back() == L'\r')
        wide.pop_back();
    if (!wide.empty()) {
        const int count = static_cast<int>(wide.size());
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), count, nullptr, 0, nullptr, nullptr);
        line.resize(static_cast<std::size_t>(size));
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), count, line.data(), size, nullptr, nullptr);
    }
    return got;
}

} // namespace qzm
