#include "platform.h"

#include <sys/stat.h>

namespace qzm {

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
