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

// How each action is said around its archives, "%1" standing for them: the
// user's language may put the name anywhere ("%1 を展開").
struct CaptionWords {
    std::string create = "Create %1";
    std::string extract = "Extract %1";
    std::string list = "List %1";
    std::string test = "Test %1";
};

// The console window's title and first line for a command: the action
// (Create, Extract, List, Test) and the archive it works on, the name alone in
// the title. An archive with no name (nothing typed or chosen) leaves the
// program's name alone as title and no heading.
ConsoleCaption CaptionFor(const Command& command, char sep, const CaptionWords& words = {});

// For several commands of one action run in turn: the action once, then
// the archives separated by commas ("Arkvel Archiver – Extract a.qzm, b.qzm").
ConsoleCaption CaptionFor(const std::vector<Command>& commands, char sep, const CaptionWords& words = {});

} // namespace arkvel
