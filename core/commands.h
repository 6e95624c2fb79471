#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace arkvel {

// The archiver's file name; it lies in the application folder.
inline constexpr std::string_view kArchiverName = "qzm0969.exe";

// folder, separator, name: no check for a separator already at the end of
// folder, none for an empty name.
std::string JoinPath(std::string_view folder, std::string_view name, char sep);

// The archiver command lines. Every builder throws ActionError, naming the
// text, when a value holds a double quote or a control character, since such
// a value cannot reach the archiver as one operand.
std::string BuildCreateCommand(std::string_view appFolder, std::string_view options, std::string_view target,
                               std::string_view sources, char sep);
std::string BuildFolderSource(std::string_view folder);
std::string BuildFileSources(std::string_view folder, const std::vector<std::string>& names, char sep);
std::string BuildExtractCommand(std::string_view appFolder, bool keepPaths, std::string_view archive,
                                bool toCurrentFolder, std::string_view destFolder, char sep);
std::string BuildListCommand(std::string_view appFolder, std::string_view folder, std::string_view fileName, char sep);

} // namespace arkvel
