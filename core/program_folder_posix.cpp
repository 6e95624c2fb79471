#include "core/program_folder.h"

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <vector>

namespace arkvel {

// The real path of the running program as the kernel knows it, byte for
// byte: a folder name that is not valid text stays as it is.
ProgramFolder FindProgramFolder() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {{},
                    std::string("The folder holding the program cannot be found: /proc/self/exe cannot be read (") +
                        std::strerror(errno) + "). The archiver and the console cannot be started."};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            std::string path(buffer.data(), static_cast<std::size_t>(length));
            const std::size_t slash = path.rfind('/');
            // The kernel gives an absolute path; a program in the root keeps
            // "/" as its folder.
            std::string folder = path.substr(0, std::max<std::size_t>(slash, 1));
            if (!folder.starts_with('/'))
                return {{},
                        "The folder holding the program cannot be found. The archiver and the console cannot be "
                        "started."};
            std::string problem = ProgramFolderProblem(folder);
            if (!problem.empty())
                folder.clear();
            return {folder, problem};
        }
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace arkvel
