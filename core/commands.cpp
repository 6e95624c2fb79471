/*
 * Builds the archiver's create, extract, list and test commands as Command values. Each builder
 * checks every text bound for the archiver with UncarriableProblem and throws ActionError when one
 * cannot be carried as an operand. Render then quotes and joins those texts into one command line,
 * and PartsOf lists the same texts unquoted for messages. ExtractDestination derives the folder a
 * one-click extraction writes to. Render does no checking of its own, so a Command made outside
 * the builders reaches it unchecked.
 */
#include "core/commands.h"
#include "core/texts.h"

#include "core/errors.h"
#include "core/printable.h"

#include <array>

namespace arkvel {
namespace {

constexpr char kQuote = '"';

void Check(std::string_view text) {
    if (const std::string problem = UncarriableProblem(text); !problem.empty())
        throw ActionError(problem);
}

// Quote, text, quote. Backslashes right before the closing quote are doubled
// so that the C runtime's argument rules hand them on as they stand instead
// of reading them as an escaped quote.
std::string Quoted(std::string_view text) {
    std::size_t trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\')
        ++trailing;
    std::string out;
    out += kQuote;
    out += text;
    out.append(trailing, '\\');
    out += kQuote;
    return out;
}

// The archiver's own path: unquoted, as the command interpreter expects a
// plain program path, unless a blank or one of cmd.exe's special characters
// would split or change it.
std::string QuotedIfNeeded(std::string_view path) {
    // A path with none of these characters goes out bare; a blank as in "Program Files" is enough
    // to quote it.
    constexpr std::string_view kSpecial = " &()[]{}^=;!'+,~`";
    if (path.find_first_of(kSpecial) == std::string_view::npos)
        return std::string(path);
    std::string quoted;
    quoted.reserve(path.size() + 2);
    quoted += kQuote;
    quoted += path;
    quoted += kQuote;
    return quoted;
}

std::string Archiver(std::string_view appFolder, char sep) {
    // An empty folder would make the path a bare root name, "/qzm0969.exe".
    if (appFolder.empty())
        throw ActionError(
            Said("arkvel::Core", "The archiver cannot be found: the folder holding the program is not known."));
    // Only the folder is checked; the archiver's file name is a constant.
    Check(appFolder);
    return JoinPath(appFolder, kArchiverName, sep);
}

// Takes the text by value and hands it back, so a caller checks and stores in one step.
std::string Checked(std::string text) {
    Check(text);
    return text;
}

} // namespace

std::string UncarriableProblem(std::string_view text) {
    const std::optional<char32_t> c = FirstUncarriable(text);
    if (!c)
        return {};
    // A double quote gets its own sentence; every other character FirstUncarriable reports is
    // described as a control character.
    return Fill(*c == U'"'
                    ? Said("arkvel::Core", "\"%1\" cannot be passed to the archiver: it contains a double quote.")
                    : Said("arkvel::Core", "\"%1\" cannot be passed to the archiver: it contains a control character."),
                {PrintableName(text)});
}

std::string CipherSwitch(Cipher cipher) {
    // Indexed by enumerator order: Aes gives 'A', Serpent 'S', Twofish 'T'. at() throws
    // std::out_of_range for a value outside the six.
    static constexpr std::array<char, 6> kLetters{'A', 'B', 'C', 'D', 'S', 'T'};
    return std::string(" -C") + kLetters.at(static_cast<std::size_t>(cipher));
}

// Basic gives " -M1", Advanced " -M3".
std::string CompressionSwitch(Compression level) { return " -M" + std::to_string(static_cast<int>(level) + 1); }

std::string VolumeSwitch(std::string_view sizeKb) { return " -U" + std::string(sizeKb); }

std::string JoinPath(std::string_view folder, std::string_view name, char sep) {
    std::string out(folder);
    out += sep;
    out += name;
    return out;
}

Command BuildCreateCommand(std::string_view appFolder, std::string_view options, std::string_view target,
                           const Sources& sources, char sep) {
    Command command;
    command.action = Action::Create;
    // The archiver path is built first, so an unknown application folder is reported before any
    // problem with a value.
    command.archiver = Archiver(appFolder, sep);
    command.switches = Checked(std::string(options));
    command.archive = Checked(std::string(target));
    // Every path is checked again here, so Sources made by other means meet the same rule.
    for (const std::string& path : sources.paths)
        Check(path);
    command.sources = sources;
    return command;
}

Sources BuildFolderSource(std::string_view folder) { return {Sources::Kind::Folder, {Checked(std::string(folder))}}; }

Sources BuildFileSources(std::string_view folder, const std::vector<std::string>& names, char sep) {
    Sources sources{Sources::Kind::Files, {}};
    for (const auto& name : names)
        sources.paths.push_back(Checked(JoinPath(folder, name, sep)));
    return sources;
}

Command BuildExtractCommand(std::string_view appFolder, bool keepPaths, std::string_view archive, bool toCurrentFolder,
                            std::string_view destFolder, char sep) {
    Command command;
    command.action = Action::Extract;
    command.archiver = Archiver(appFolder, sep);
    // "-pn " carries its own trailing blank because Render puts the archive right after the
    // switches.
    if (keepPaths)
        command.switches = "-pn ";
    command.archive = Checked(std::string(archive));
    // For the current folder, destFolder is ignored and no "-t" operand is written.
    if (!toCurrentFolder) {
        // The text is checked with its "-t" prefix, exactly as Render and PartsOf send it.
        Check("-t" + std::string(destFolder));
        command.destination = std::string(destFolder);
    }
    return command;
}

Command BuildListCommand(std::string_view appFolder, std::string_view folder, std::string_view fileName, char sep) {
    Command command;
    command.action = Action::List;
    command.archiver = Archiver(appFolder, sep);
    command.archive = Checked(JoinPath(folder, fileName, sep));
    return command;
}

Command BuildTestCommand(std::string_view appFolder, std::string_view archive, char sep) {
    Command command;
    command.action = Action::Test;
    command.archiver = Archiver(appFolder, sep);
    command.archive = Checked(std::string(archive));
    return command;
}

std::string ExtractDestination(std::string_view archive, ExtractPlace place, char sep) {
    // Only sep is searched. Trace "/home/u/photos.qzm": the folder is "/home/u" and the name is
    // "photos.qzm".
    const std::size_t last = archive.find_last_of(sep);
    std::string_view folder = last == std::string_view::npos ? std::string_view() : archive.substr(0, last);
    const std::string_view name = last == std::string_view::npos ? archive : archive.substr(last + 1);
    // "/a.qzm" lies in "/", "C:\a.qzm" in "C:\": a root keeps its separator.
    if (last != std::string_view::npos && (folder.empty() || (sep == '\\' && folder.size() == 2 && folder[1] == ':')))
        folder = archive.substr(0, last + 1);
    if (place == ExtractPlace::Here)
        return std::string(folder);
    // The last extension goes; a name that is all extension, or has none,
    // would be the archive's own name and gets a suffix instead.
    const std::size_t dot = name.rfind('.');
    // "a.tar.qzm" gives "a.tar", "README" gives "README.extracted", and ".qzm" gives
    // ".qzm.extracted".
    const std::string stem =
        dot == std::string_view::npos || dot == 0 ? std::string(name) + ".extracted" : std::string(name.substr(0, dot));
    // A root already ends in sep, so "/a.qzm" gives "/a" rather than "//a".
    if (!folder.empty() && folder.back() == sep)
        return std::string(folder) + stem;
    return JoinPath(folder, stem, sep);
}

Command BuildOneClickExtractCommand(std::string_view appFolder, std::string_view archive, ExtractPlace place,
                                    char sep) {
    // Always keeps stored paths and always names a destination.
    return BuildExtractCommand(appFolder, true, archive, false, ExtractDestination(archive, place, sep), sep);
}

std::string Render(const Command& command) {
    std::string out = QuotedIfNeeded(command.archiver);
    switch (command.action) {
        case Action::Create:
            // The switches bring their own leading blanks, so the line holds runs such as " C
            // -CA"; they are kept byte for byte.
            out += " C ";
            out += command.switches;
            out += ' ';
            out += Quoted(command.archive);
            out += ' ';
            // A folder follows the target after one blank; each file brings
            // a blank of its own, so the first follows after two.
            for (const std::string& path : command.sources.paths) {
                // A folder source gives "\"t\" \"src\"", while files give "\"t\"  \"a\" \"b\"".
                if (command.sources.kind == Sources::Kind::Files)
                    out += ' ';
                out += Quoted(path);
            }
            break;
        case Action::Extract:
            out += " X ";
            out += command.switches;
            out += Quoted(command.archive);
            if (command.destination) {
                out += ' ';
                // "-t" and the folder are quoted as one operand, so "C:\" becomes "\"-tC:\\\"".
                out += Quoted("-t" + *command.destination);
            }
            break;
        case Action::List:
            out += " L ";
            out += Quoted(command.archive);
            break;
        case Action::Test:
            out += " T ";
            out += Quoted(command.archive);
            break;
    }
    return out;
}

std::vector<std::string> PartsOf(const Command& command) {
    // The switches and the archive are always listed, even when empty, as for list and test.
    std::vector<std::string> parts{command.archiver, command.switches, command.archive};
    parts.insert(parts.end(), command.sources.paths.begin(), command.sources.paths.end());
    if (command.destination)
        parts.push_back("-t" + *command.destination);
    return parts;
}

} // namespace arkvel
