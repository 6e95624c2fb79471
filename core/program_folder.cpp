#include "core/program_folder.h"

#include "core/printable.h"

#include <algorithm>

namespace arkvel {

std::string ProgramFolderProblem(const std::string& folder) {
    const std::string consequence = " The archiver and the console cannot be started from there.";
    if (folder.find('"') != std::string::npos)
        return "The folder holding the program, " + PrintableName(folder) +
               ", contains a double quote, which a command line cannot carry." + consequence;
    if (std::any_of(folder.begin(), folder.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u < 0x20 || u == 0x7F;
        }))
        return "The folder holding the program, " + PrintableName(folder) +
               ", contains a control character, which a command line cannot carry." + consequence;
    return {};
}

} // namespace arkvel
