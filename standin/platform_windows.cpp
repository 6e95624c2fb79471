#include "platform.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>

#include <windows.h>

namespace qzm {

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
