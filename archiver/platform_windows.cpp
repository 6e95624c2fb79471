#include "archiver/platform.h"

#include "archiver/utf16.h"
#include "archiver/utf8_path.h"

#include <archive_entry.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>

#include <io.h>
#include <windows.h>

namespace qzm {

namespace {

std::u16string Units(std::wstring_view wide) { return std::u16string(wide.begin(), wide.end()); }

std::wstring Wide(std::u16string_view units) { return std::wstring(units.begin(), units.end()); }

} // namespace

// Names do not pass through the C library's multibyte locale, which here
// cannot be UTF-8: they come from the wide file calls and go to the tar
// library as UTF-16 (SetEntryName), and console text goes through the wide
// console calls, so the console's own code page stays as the user set it.
// The locale is set for what the tar library still converts with it.
void UseUtf8Locale() {
    if (!std::setlocale(LC_ALL, ".UTF-8"))
        std::setlocale(LC_ALL, "");
}

std::filesystem::path FromUtf8(const std::string& s) { return std::filesystem::path(Wide(Utf16FromUtf8(s))); }

std::string ToUtf8(const std::filesystem::path& p) { return Utf8FromUtf16(Units(p.native())); }

// The tar library's narrow form of a name is in the system's code page,
// which lacks most characters; its wide form is UTF-16, which the pax
// writer turns into UTF-8 and the pax reader fills from UTF-8 directly.
void SetEntryName(::archive_entry* entry, const std::string& utf8) {
    archive_entry_copy_pathname_w(entry, Wide(Utf16FromUtf8(utf8)).c_str());
}

std::string EntryName(::archive_entry* entry) {
    if (const wchar_t* wide = archive_entry_pathname_w(entry))
        return Utf8FromUtf16(Units(wide));
    const char* narrow = archive_entry_pathname(entry);
    return narrow ? narrow : "";
}

std::string EntrySymbolicLink(::archive_entry* entry) {
    if (const wchar_t* wide = archive_entry_symlink_w(entry))
        return Utf8FromUtf16(Units(wide));
    const char* narrow = archive_entry_symlink(entry);
    return narrow ? narrow : "";
}

std::string EntryHardLink(::archive_entry* entry) {
    if (const wchar_t* wide = archive_entry_hardlink_w(entry))
        return Utf8FromUtf16(Units(wide));
    const char* narrow = archive_entry_hardlink(entry);
    return narrow ? narrow : "";
}

std::vector<std::string> Arguments(int, char**) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(Utf8FromUtf16(Units(wide[i])));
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

int ReadInputByte() {
    unsigned char c = 0;
    return _read(0, &c, 1) == 1 ? c : -1;
}

namespace {

HANDLE Handle(std::FILE* f) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f))); }

// The C library's name for the system's last error, for the caller's words.
void SetErrno() { errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO; }

} // namespace

// FILETIME counts 100 ns steps since 1601 in 64 bits: up to the year 30828.
bool SetModificationTime(std::FILE* f, std::int64_t t) {
    constexpr std::int64_t k1601To1970 = 11644473600;
    constexpr std::int64_t kLatest = INT64_MAX / 10000000 - k1601To1970;
    const std::uint64_t ticks =
        static_cast<std::uint64_t>(std::clamp(t, -k1601To1970, kLatest) + k1601To1970) * 10000000u;
    FILETIME when;
    when.dwLowDateTime = static_cast<DWORD>(ticks);
    when.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    if (SetFileTime(Handle(f), nullptr, nullptr, &when))
        return true;
    SetErrno();
    return false;
}

// Windows keeps one of the bits: a file its owner may not write is
// read-only.
bool SetPermissions(std::FILE* f, unsigned mode) {
    if (mode & 0200u)
        return true;
    FILE_BASIC_INFO info{};
    if (!GetFileInformationByHandleEx(Handle(f), FileBasicInfo, &info, sizeof info)) {
        SetErrno();
        return false;
    }
    // Times of 0 are left as they are.
    info.CreationTime.QuadPart = 0;
    info.LastAccessTime.QuadPart = 0;
    info.LastWriteTime.QuadPart = 0;
    info.ChangeTime.QuadPart = 0;
    info.FileAttributes |= FILE_ATTRIBUTE_READONLY;
    if (SetFileInformationByHandle(Handle(f), FileBasicInfo, &info, sizeof info))
        return true;
    SetErrno();
    return false;
}

// NTFS and FAT32 with long names: 255 UTF-16 units.
std::size_t LongestName(const std::filesystem::path&) { return 255; }

bool LocalTime(std::time_t t, std::tm& out) { return localtime_s(&out, &t) == 0; }

bool IsNameSeparator(char c) { return c == '/' || c == '\\'; }

std::string UnsafeWholeName(const std::string& name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
        return "its path is absolute";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return "it starts with a drive letter";
    return {};
}

namespace {

// CON, PRN, AUX, NUL, COM1..COM9 and LPT1..LPT9, also with an extension
// ("nul.txt"): Windows opens the device instead.
bool IsDeviceName(const std::string& step) {
    std::string base = step.substr(0, step.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::toupper(c); });
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) && base[3] >= '1' &&
           base[3] <= '9';
}

} // namespace

// What a Windows file name cannot hold. A ':' names an alternate data
// stream of a file. A name that is not valid Unicode holds a surrogate
// without its pair, or bytes the tar library could not read as text.
std::string UnsafeNameStep(const std::string& step) {
    if (step.empty() || step == ".")
        return {};
    if (step.find(':') != std::string::npos)
        return "its name contains ':'";
    const std::size_t at = step.find_first_of("<>\"|?*");
    if (at != std::string::npos)
        return std::string("its name contains '") + step[at] + "', which Windows file names cannot hold";
    if (std::any_of(step.begin(), step.end(), [](unsigned char c) { return c < 0x20; }))
        return "its name contains a control character, which Windows file names cannot hold";
    if (!IsUtf8(step))
        return "its name is not valid Unicode";
    if (step.back() == '.' || step.back() == ' ')
        return "its name ends with a dot or a blank, which Windows file names cannot";
    if (IsDeviceName(step))
        return "its name is that of a device on Windows";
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

// Links are followed when creating, as the C library here reads no link.
std::optional<SymbolicLink> ReadSymbolicLink(const std::filesystem::path&) { return std::nullopt; }

std::optional<FileFacts> RegularFileFacts(const std::filesystem::path& p, std::error_code& error) {
    const auto size = std::filesystem::file_size(p, error);
    if (error)
        return std::nullopt;
    return FileFacts{size, ModificationTime(p), std::nullopt};
}

// Made where the user may: with the privilege, or in developer mode. The
// link is made for a folder when its target names one now.
std::string MakeSymbolicLink(const std::string& target, const std::filesystem::path& at) {
    std::wstring wide = Wide(Utf16FromUtf8(target));
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    const std::filesystem::path named = at.parent_path() / std::filesystem::path(wide);
    const DWORD attributes = GetFileAttributesW(named.c_str());
    DWORD flags = 0x2; // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
    if (CreateSymbolicLinkW(at.c_str(), wide.c_str(), flags))
        return {};
    if (GetLastError() == ERROR_PRIVILEGE_NOT_HELD)
        return "making links on Windows needs a privilege (or developer mode)";
    return "Windows error " + std::to_string(GetLastError());
}

// Files carry no POSIX permission bits here.
// The C runtime's own limit on open streams.
std::size_t OpenFilesAllowed() { return static_cast<std::size_t>(_getmaxstdio()); }

// Windows keeps no such count for a thread.
std::optional<std::uint64_t> TimesThisThreadWaited() { return std::nullopt; }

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
