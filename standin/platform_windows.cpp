#include "platform.h"

#include <cctype>
#include <chrono>

namespace qzm {

bool IsNameSeparator(char c) { return c == '/' || c == '\\'; }

std::string UnsafeWholeName(const std::string& name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
        return "its path is absolute";
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return "it starts with a drive letter";
    return {};
}

// A ':' names an alternate data stream of a file.
std::string UnsafeNameStep(const std::string& step) {
    if (step.find(':') != std::string::npos)
        return "its name contains ':'";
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

} // namespace qzm
