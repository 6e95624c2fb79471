#include "core/console_title.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace arkvel {
namespace {

constexpr std::string_view kProgramName = "Arkvel Archiver";
constexpr std::string_view kDash = "\xE2\x80\x93"; // en dash

bool EndsWithQzm(std::string_view name) {
    if (name.size() < 4)
        return false;
    std::string ext(name.substr(name.size() - 4));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".qzm";
}

const std::string& Pattern(Action action, const CaptionWords& words) {
    switch (action) {
        case Action::Create:
            return words.create;
        case Action::Extract:
            return words.extract;
        case Action::List:
            return words.list;
        case Action::Test:
            break;
    }
    return words.test;
}

// The pattern with its first "%1" replaced by what; a pattern without one
// gets what after it.
std::string Fill(const std::string& pattern, const std::string& what) {
    const std::size_t at = pattern.find("%1");
    if (at == std::string::npos)
        return pattern + " " + what;
    return pattern.substr(0, at) + what + pattern.substr(at + 2);
}

// The archive as the console names it, and its name alone.
struct Named {
    std::string path;
    std::string name;
};

std::optional<Named> ArchiveOf(const Command& command, char sep) {
    std::string archive = command.archive;
    if (archive.empty())
        return std::nullopt;
    // The archiver adds the extension to the name typed in the target step.
    if (command.action == Action::Create && !EndsWithQzm(archive))
        archive += ".qzm";
    const std::size_t slash = archive.find_last_of(std::string{'/', sep});
    return Named{archive, slash == std::string::npos ? archive : archive.substr(slash + 1)};
}

} // namespace

ConsoleCaption CaptionFor(const Command& command, char sep, const CaptionWords& words) {
    return CaptionFor(std::vector{command}, sep, words);
}

ConsoleCaption CaptionFor(const std::vector<Command>& commands, char sep, const CaptionWords& words) {
    ConsoleCaption caption{std::string(kProgramName), {}};
    std::string names;
    std::string paths;
    for (const Command& command : commands) {
        const std::optional<Named> archive = ArchiveOf(command, sep);
        if (!archive)
            continue;
        names += (names.empty() ? "" : ", ") + archive->name;
        paths += (paths.empty() ? "" : ", ") + archive->path;
    }
    if (names.empty())
        return caption;
    // One action for all: it is the first command's.
    const std::string& pattern = Pattern(commands.front().action, words);
    caption.title += " ";
    caption.title += kDash;
    caption.title += " " + Fill(pattern, names);
    caption.heading = Fill(pattern, paths);
    return caption;
}

} // namespace arkvel
