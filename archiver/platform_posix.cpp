#include "archiver/platform.h"

#include "archiver/utf8_path.h"

#include <archive_entry.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <langinfo.h>
#include <sys/resource.h>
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

std::string EntrySymbolicLink(::archive_entry* entry) {
    const char* utf8 = archive_entry_symlink_utf8(entry);
    if (!utf8)
        utf8 = archive_entry_symlink(entry);
    return utf8 ? utf8 : "";
}

std::string EntryHardLink(::archive_entry* entry) {
    const char* utf8 = archive_entry_hardlink_utf8(entry);
    if (!utf8)
        utf8 = archive_entry_hardlink(entry);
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

std::optional<SymbolicLink> ReadSymbolicLink(const std::filesystem::path& p) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return std::nullopt;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
    const ssize_t n = readlink(p.c_str(), target.data(), target.size());
    if (n < 0 || static_cast<std::size_t>(n) > target.size())
        return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    return SymbolicLink{target, st.st_mtime};
}

std::optional<FileFacts> RegularFileFacts(const std::filesystem::path& p, std::error_code& error) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0) {
        error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    // A link's own name is no second name of the file it leads to.
    const bool link = S_ISLNK(st.st_mode);
    if (link && stat(p.c_str(), &st) != 0) {
        error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    FileFacts facts{static_cast<std::uint64_t>(st.st_size), st.st_mtime, std::nullopt};
    if (!link && S_ISREG(st.st_mode) && st.st_nlink >= 2)
        facts.shared = FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return facts;
}

std::string MakeSymbolicLink(const std::string& target, const std::filesystem::path& at) {
    if (symlink(target.c_str(), at.c_str()) != 0)
        return std::strerror(errno);
    return {};
}

std::size_t OpenFilesAllowed() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1u << 20;
    return static_cast<std::size_t>(limit.rlim_cur);
}

namespace {

// The mask as the kernel reports it ("Umask:\t0022"), without changing
// it; -1 where the system does not say (before Linux 4.7, other kernels).
int ReportedMask() {
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[4096];
    const ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return -1;
    text[got] = '\0';
    const char* at = std::strstr(text, "\nUmask:");
    if (!at)
        return -1;
    char* end = nullptr;
    const long mask = std::strtol(at + 7, &end, 8);
    return end != at + 7 && mask >= 0 && mask <= 0777 ? static_cast<int>(mask) : -1;
}

} // namespace

// Voluntary context switches: the thread gave up the processor to wait.
std::optional<std::uint64_t> TimesThisThreadWaited() {
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(usage.ru_nvcsw);
}

// Reading the mask the classic way means setting it to 0 for a moment:
// a file another thread makes meanwhile would be open to everyone. So it
// is read from the kernel's report where there is one, and otherwise on
// the first call, which main() makes before any thread starts.
unsigned CreationMask() {
    static const unsigned mask = [] {
        const int reported = ReportedMask();
        if (reported >= 0)
            return static_cast<unsigned>(reported);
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
