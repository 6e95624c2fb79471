#include "tests/support/folders.h"

#include <stdlib.h>

#include <cerrno>
#include <system_error>

namespace fs = std::filesystem;

namespace arkvel::testing {

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    // By its canonical path, as a program that asks for its current folder
    // sees it.
    path_ = fs::canonical(pattern);
}

} // namespace arkvel::testing
