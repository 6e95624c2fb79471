#pragma once

#include "core/commands.h"

#include <string>
#include <vector>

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

// For several commands of one action run in turn: the action once, then
// the archives separated by commas ("Arkvel Archiver – Extract a.qzm, b.qzm").
ConsoleCaption CaptionFor(const std::vector<Command>& commands, char sep);

} // namespace arkvel
