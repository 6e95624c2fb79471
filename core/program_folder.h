#pragma once

#include <string>

namespace arkvel {

struct ProgramFolder {
    // The folder holding the running program, from the program's real
    // path, as the system names it (bytes on POSIX, UTF-8 on Windows);
    // empty when it cannot be found or cannot be used.
    std::string folder;
    // Empty, or one sentence saying why the folder cannot be used.
    std::string problem;
};

ProgramFolder FindProgramFolder();

// Empty, or why the folder cannot be named in the archiver's command lines.
std::string ProgramFolderProblem(const std::string& folder);

} // namespace arkvel
