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

void WriteText(std::FILE* stream, std::string_view utf8) {
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}

// Byte by byte, so that no buffer outside the wiped one ever holds it.
bool ReadLineInto(Secret& line) {
    line.clear();
    bool got = false;
    for (int c; (c = std::getchar()) != EOF;) {
        got = true;
        if (c == '\n')
            break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return got;
}

} // namespace qzm
