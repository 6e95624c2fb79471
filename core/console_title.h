#pragma once

#include <string>
#include <string_view>

namespace arkvel {

struct ConsoleCaption {
    // "Arkvel Archiver – Create photos.qzm"
    std::string title;
    // "Create /home/u/Backup/photos.qzm"; empty when the line is not one of
    // the archiver's.
    std::string heading;
};

// The console window's title and first line for a command line made by the
// builders in core/commands.h: the action (Create, Extract, List, Test) and the
// archive it works on. A line that is none of these gets the program's
// name as title and no heading.
ConsoleCaption DescribeCommand(std::string_view command, char sep);

} // namespace arkvel
