/*
 * Turns the first double quote or control character in the program's folder into a sentence for
 * the user. The message is chosen by which of the two was found, and the folder is shown through
 * PrintableName so the offending bytes appear as escapes.
 */
#include "core/program_folder.h"
#include "core/texts.h"

#include "core/printable.h"

namespace arkvel {

std::string ProgramFolderProblem(const std::string& folder) {
    // Bytes that are not UTF-8 break nothing here, so a folder holding only such oddities gets no
    // problem.
    const std::optional<char32_t> c = FirstUncarriable(folder);
    if (!c)
        return {};
    return Fill(*c == U'"' ? Said("arkvel::Core",
                                  "The folder holding the program, %1, contains a double quote, which a "
                                  "command line cannot carry. The archiver and the console cannot be "
                                  "started from there.")
                           : Said("arkvel::Core",
                                  "The folder holding the program, %1, contains a control character, "
                                  "which a command line cannot carry. The archiver and the console cannot "
                                  "be started from there."),
                {PrintableName(folder)});
}

} // namespace arkvel
