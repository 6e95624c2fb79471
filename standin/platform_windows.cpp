#include "platform.h"

#include <cctype>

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

// Files carry no POSIX permission bits here.
unsigned CreationMask() { return 0; }

} // namespace qzm
