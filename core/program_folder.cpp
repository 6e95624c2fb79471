#include "core/program_folder.h"

#include "core/printable.h"

namespace arkvel {

std::string ProgramFolderProblem(const std::string& folder) {
    const std::string consequence = " The archiver and the console cannot be started from there.";
    if (folder.find('"') != std::string::npos)
        return "The folder holding the program, " + PrintableName(folder) +
               ", contains a double quote, which a command line cannot carry." + consequence;
    if (HasControlCharacter(folder))
        return "The folder holding the program, " + PrintableName(folder) +
               ", contains a control character, which a command line cannot carry." + consequence;
    return {};
}

} // namespace arkvel
