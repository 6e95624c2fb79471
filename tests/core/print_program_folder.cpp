// Prints what FindProgramFolder says for this program: the folder, a line
// end, the problem.

#include "core/program_folder.h"

#include <cstdio>

int main() {
    const arkvel::ProgramFolder found = arkvel::FindProgramFolder();
    std::fwrite(found.folder.data(), 1, found.folder.size(), stdout);
    std::fputc('\n', stdout);
    std::fwrite(found.problem.data(), 1, found.problem.size(), stdout);
    return 0;
}
