/*
 * POSIX versions of the platform functions: locale, arguments, terminal echo, opening files, local
 * time, checks on stored names, modification time and the umask. The console write and read
 * functions return "not a console", so callers use the C library's bytes.
 */
#include "platform.h"

#include <clocale>
#include <cstring>

#include <langinfo.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace qzm {

void UseUtf8Locale() {
    std::setlocale(LC_ALL, "");
    // When the user's locale is not UTF-8, only the character category switches to C.UTF-8, and
    // the rest of the locale stays as the user set it.
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

std::vector<std::string> Arguments(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

bool IsTerminal(int fd) { return isatty(fd) != 0; }

// Returns a callable that restores the saved terminal settings. When standard input has no
// terminal settings (tcgetattr fails), it returns an empty function and changes nothing.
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

bool LocalTime(std::time_t t, std::tm& out) { return localtime_r(&t, &out) != nullptr; }

bool IsNameSeparator(char c) { return c == '/'; }

std::string UnsafeWholeName(const std::string& name) {
    // Only a leading '/' is refused here; '\' is an ordinary name character on POSIX.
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

// nullopt means no console read took place, so the caller reads bytes itself.
std::optional<bool> ReadConsoleLine(Secret&) { return std::nullopt; }

} // namespace qzm
