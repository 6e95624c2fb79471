#include "core/console_title.h"

#include <algorithm>
#include <cctype>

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

std::string_view ActionName(Action action) {
    switch (action) {
        case Action::Create:
            return "Create";
        case Action::Extract:
            return "Extract";
        case Action::List:
            return "List";
        case Action::Test:
            break;
    }
    return "Test";
}

} // namespace

ConsoleCaption CaptionFor(const Command& command, char sep) {
    ConsoleCaption caption{std::string(kProgramName), {}};
    std::string archive = command.archive;
    if (archive.empty())
        return caption;
    // The archiver adds the extension to the name typed in the target step.
    if (command.action == Action::Create && !EndsWithQzm(archive))
        archive += ".qzm";

    const std::size_t slash = archive.find_last_of(std::string{'/', sep});
    const std::string name = slash == std::string::npos ? archive : archive.substr(slash + 1);
    const std::string action(ActionName(command.action));
    caption.title += " ";
    caption.title += kDash;
    caption.title += " " + action + " " + name;
    caption.heading = action + " " + archive;
    return caption;
}

ConsoleCaption CaptionFor(const std::vector<Command>& commands, char sep) {
    if (commands.empty())
        return {std::string(kProgramName), {}};
    ConsoleCaption caption = CaptionFor(commands.front(), sep);
    // Each further caption repeats the action: only its archive is added.
    const std::size_t actionLength = ActionName(commands.front().action).size() + 1;
    for (std::size_t i = 1; i < commands.size(); ++i) {
        const ConsoleCaption next = CaptionFor(commands[i], sep);
        if (next.heading.empty())
            continue;
        caption.title += ", " + next.title.substr(next.title.find(kDash) + kDash.size() + 1 + actionLength);
        caption.heading += ", " + next.heading.substr(actionLength);
    }
    return caption;
}

} // namespace arkvel
