#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace arkvel {

// The archiver's file name; it lies in the application folder.
inline constexpr std::string_view kArchiverName = "qzm0969.exe";

// The archiver's switches, spelled as the option dialog appends them to the
// option string: each with its leading blank.
enum class Cipher { Aes, Blowfish, Cast128, TripleDes, Serpent, Twofish };
enum class Compression { Basic, Improved, Advanced };
std::string CipherSwitch(Cipher cipher);          // " -CA" .. " -CT"
std::string CompressionSwitch(Compression level); // " -M1" .. " -M3"
// " -U" and the size as typed. An empty size still gives " -U": the dialog
// takes whatever is in the field when Apply is pressed.
std::string VolumeSwitch(std::string_view sizeKb);
// Ends the option string when subfolders are included: blank, "-R", blank.
inline constexpr std::string_view kSubfoldersSwitch = " -R ";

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
// The archiver's test of a whole archive: archiver, " T ", the archive.
std::string BuildTestCommand(std::string_view appFolder, std::string_view archive, char sep);

} // namespace arkvel
