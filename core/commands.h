#pragma once

#include <optional>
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

enum class Action { Create, Extract, List, Test };

// What a create command takes in: one whole folder, files of one folder
// (each path already joined), or nothing when no source mode was chosen.
struct Sources {
    enum class Kind { None, Folder, Files };
    Kind kind = Kind::None;
    std::vector<std::string> paths;
};

// One archiver command as the builders make it: every text as the archiver
// is to receive it, before quoting. Render turns it into the line.
struct Command {
    Action action = Action::List;
    // The archiver's own path.
    std::string archiver;
    // Create: the option string as the wizard gathered it; extract: "-pn "
    // or nothing; list: nothing.
    std::string switches;
    // The archive made (create, without extension), unpacked, listed or
    // tested.
    std::string archive;
    // Create only.
    Sources sources;
    // Extract only: the destination folder; none for the current folder.
    std::optional<std::string> destination;
};

// The sentence that names the text and says why it cannot reach the
// archiver as one operand (FirstUncarriable: a double quote or a control
// character), or "" when it can.
std::string UncarriableProblem(std::string_view text);

// The archiver command lines. Every builder throws ActionError with
// UncarriableProblem's sentence when a value breaks the rule.
Command BuildCreateCommand(std::string_view appFolder, std::string_view options, std::string_view target,
                           const Sources& sources, char sep);
Sources BuildFolderSource(std::string_view folder);
Sources BuildFileSources(std::string_view folder, const std::vector<std::string>& names, char sep);
Command BuildExtractCommand(std::string_view appFolder, bool keepPaths, std::string_view archive, bool toCurrentFolder,
                            std::string_view destFolder, char sep);
Command BuildListCommand(std::string_view appFolder, std::string_view folder, std::string_view fileName, char sep);
// The archiver's test of a whole archive: archiver, " T ", the archive.
Command BuildTestCommand(std::string_view appFolder, std::string_view archive, char sep);

// One-click extraction of an archive given by its full path, keeping its
// stored folders: the extract line with "-pn " and a destination.
enum class ExtractPlace {
    // The archive's own folder.
    Here,
    // A folder beside the archive named after it: "photos.qzm" gives "photos".
    FolderNamedAfter,
};
// The folder an archive's contents go to; a root stays the root ("/", "C:\").
std::string ExtractDestination(std::string_view archive, ExtractPlace place, char sep);
Command BuildOneClickExtractCommand(std::string_view appFolder, std::string_view archive, ExtractPlace place, char sep);

// The command line, byte for byte as the archiver's documentation gives it.
std::string Render(const Command& command);

// The command's texts in the order the line holds them, each as the archiver
// receives it: its own path, the switches, then every operand ("-t" and the
// folder for a destination). Messages about the line name one of these.
std::vector<std::string> PartsOf(const Command& command);

} // namespace arkvel
