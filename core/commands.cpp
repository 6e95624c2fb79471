#include "core/commands.h"

#include "core/errors.h"
#include "core/printable.h"

#include <algorithm>
#include <array>

namespace arkvel {
namespace {

constexpr char kQuote = '"';

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

void Check(std::string_view text) {
    if (text.find(kQuote) != std::string_view::npos)
        throw ActionError("\"" + PrintableName(text) +
                          "\" cannot be passed to the archiver: it contains a double quote.");
    if (std::any_of(text.begin(), text.end(), IsControl))
        throw ActionError("\"" + PrintableName(text) +
                          "\" cannot be passed to the archiver: it contains a control character.");
}

// Quote, text, quote. Backslashes right before the closing quote are doubled
// so that the C runtime's argument rules hand them on as they stand instead
// of reading them as an escaped quote.
std::string Operand(std::string_view text) {
    Check(text);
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
std::string Executable(std::string_view appFolder, char sep) {
    // An empty folder would make the path a bare root name, "/qzm0969.exe".
    if (appFolder.empty())
        throw ActionError("The archiver cannot be found: the folder holding the program is not known.");
    Check(appFolder);
    std::string path = JoinPath(appFolder, kArchiverName, sep);
    constexpr std::string_view kSpecial = " &()[]{}^=;!'+,~`";
    if (path.find_first_of(kSpecial) != std::string::npos)
        return std::string(1, kQuote) + path + kQuote;
    return path;
}

} // namespace

std::string CipherSwitch(Cipher cipher) {
    static constexpr std::array<char, 6> kLetters{'A', 'B', 'C', 'D', 'S', 'T'};
    return std::string(" -C") + kLetters.at(static_cast<std::size_t>(cipher));
}

std::string CompressionSwitch(Compression level) { return " -M" + std::to_string(static_cast<int>(level) + 1); }

std::string VolumeSwitch(std::string_view sizeKb) { return " -U" + std::string(sizeKb); }

std::string JoinPath(std::string_view folder, std::string_view name, char sep) {
    std::string out(folder);
    out += sep;
    out += name;
    return out;
}

std::string BuildCreateCommand(std::string_view appFolder, std::string_view options, std::string_view target,
                               std::string_view sources, char sep) {
    Check(options);
    if (std::any_of(sources.begin(), sources.end(), IsControl))
        throw ActionError("The source names cannot be passed to the archiver: they contain a control character.");
    std::string out = Executable(appFolder, sep);
    out += " C ";
    out += options;
    out += ' ';
    out += Operand(target);
    out += ' ';
    out += sources;
    return out;
}

std::string BuildFolderSource(std::string_view folder) { return Operand(folder); }

std::string BuildFileSources(std::string_view folder, const std::vector<std::string>& names, char sep) {
    std::string out;
    for (const auto& name : names) {
        out += ' ';
        out += Operand(JoinPath(folder, name, sep));
    }
    return out;
}

std::string BuildExtractCommand(std::string_view appFolder, bool keepPaths, std::string_view archive,
                                bool toCurrentFolder, std::string_view destFolder, char sep) {
    std::string out = Executable(appFolder, sep);
    out += " X ";
    if (keepPaths)
        out += "-pn ";
    out += Operand(archive);
    if (!toCurrentFolder) {
        out += ' ';
        out += Operand(std::string("-t") + std::string(destFolder));
    }
    return out;
}

std::string BuildListCommand(std::string_view appFolder, std::string_view folder, std::string_view fileName, char sep) {
    std::string out = Executable(appFolder, sep);
    out += " L ";
    out += Operand(JoinPath(folder, fileName, sep));
    return out;
}

std::string BuildTestCommand(std::string_view appFolder, std::string_view archive, char sep) {
    std::string out = Executable(appFolder, sep);
    out += " T ";
    out += Operand(archive);
    return out;
}

} // namespace arkvel
