#include "core/program_folder.h"

#include "core/printable.h"

namespace arkvel {

std::string ProgramFolderProblem(const std::string& folder) {
    const std::optional<char32_t> c = FirstUncarriable(folder);
    if (!c)
        return {};
    return "The folder holding the program, " + PrintableName(folder) + ", contains " +
           (*c == U'"' ? "a double quote" : "a control character") +
           ", which a command line cannot carry. The archiver and the console cannot be started from there.";
}

} // namespace arkvel
