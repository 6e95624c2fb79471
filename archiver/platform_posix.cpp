#include "platform.h"

#include "utf8_path.h"

#include <archive_entry.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstring>

#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace qzm {

void UseUtf8Locale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::filesystem::path FromUtf8(const std::string& s) { return std::filesystem::path(s); }

std::string ToUtf8(const std::filesystem::path& p) { return p.native(); }

void SetEntryName(::archive_entry* entry, const std::string& utf8) {
    archive_entry_set_pathname_utf8(entry, utf8.c_str());
}

// The C library's locale is UTF-8 (UseUtf8Locale): a name that is not
// valid UTF-8 comes as the bytes it was stored with.
std::string EntryName(::archive_entry* entry) {
    const char* utf8 = archive_entry_pathname_utf8(entry);
    if (!utf8)
        utf8 = archive_entry_pathname(entry);
    return utf8 ? utf8 : "";
}

std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

bool IsTerminal(int fd) { return isatty(fd) != 0; }

std::function<void()> EchoOff() {
    termios saved{};
    if (tcgetattr(0, &saved) != 0)
        return {};
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    tcsetattr(0, TCSAFLUSH, &quiet);
    return [saved] { tcsetattr(0, TCSAFLUSH, &saved); };
}

std::FILE* OpenFile(const std::filesystem::path& p, const char* mode) { return std::fopen(p.c_str(), mode); }

int ReadInputByte() {
    unsigned char c = 0;
    return read(0, &c, 1) == 1 ? c : -1;
}

// The kernel moves a time the file system cannot hold to its nearest end
// (ext4: 1901 to 2446).
bool SetModificationTime(std::FILE* f, std::int64_t t) {
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(t), 0}};
    return futimens(fileno(f), times) == 0;
}

bool SetPermissions(std::FILE* f, unsigned mode) { return fchmod(fileno(f), static_cast<mode_t>(mode)) == 0; }

std::size_t LongestName(const std::filesystem::path& folder) {
    const long n = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<std::size_t>(n) : NAME_MAX;
}

bool LocalTime(std::time_t t, std::tm& out) { return localtime_r(&t, &out) != nullptr; }

bool IsNameSeparator(char c) { return c == '/'; }

std::string UnsafeWholeName(const std::string& name) {
    if (!name.empty() && name[0] == '/')
        return "its path is absolute";
    return {};
}

std::string UnsafeNameStep(const std::string&) { return {}; }

std::time_t ModificationTime(const std::filesystem::path& p) {
    struct stat st {};
    if (stat(p.c_str(), &st) != 0)
        return 0;
    return st.st_mtime;
}

unsigned CreationMask() {
    // Reading the mask means setting it; done once, before any file is written.
    static const unsigned mask = [] {
        const mode_t m = umask(0);
        umask(m);
        return static_cast<unsigned>(m);
    }();
    return mask;
}

// A terminal takes UTF-8 as it is.
bool WriteToConsole(std::FILE*, std::string_view) { return false; }

std::optional<bool> ReadConsoleLine(Secret&) { return std::nullopt; }

} // namespace qzm
