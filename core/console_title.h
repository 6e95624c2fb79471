#pragma once

#include "core/commands.h"

#include <string>

namespace arkvel {

struct ConsoleCaption {
    // "Arkvel Archiver – Create photos.qzm"
    std::string title;
    // "Create /home/u/Backup/photos.qzm"
    std::string heading;
};

// The console window's title and first line for a command: the action
// (Create, Extract, List, Test) and the archive it works on, the name alone in
// the title. An archive with no name (nothing typed or chosen) leaves the
// program's name alone as title and no heading.
ConsoleCaption CaptionFor(const Command& command, char sep);

} // namespace arkvel
