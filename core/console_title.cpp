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

// The first quoted operand from `at` on, as the archiver receives it: the
// builders double the backslashes before a closing quote, and no operand
// holds a quote.
std::optional<std::string> FirstOperand(std::string_view line, std::size_t at) {
    const std::size_t open = line.find('"', at);
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string text(line.substr(open + 1, close - open - 1));
    std::size_t trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == '\\')
        ++trailing;
    text.resize(text.size() - trailing / 2);
    return text;
}

} // namespace

ConsoleCaption DescribeCommand(std::string_view command, char sep) {
    ConsoleCaption caption{std::string(kProgramName), {}};

    // The archiver's path: quoted, or up to the first blank.
    std::size_t at = 0;
    if (!command.empty() && command[0] == '"')
        at = command.find('"', 1);
    else
        at = command.find(' ');
    if (at == std::string_view::npos)
        return caption;
    at = command.find_first_not_of(' ', at + 1);
    if (at == std::string_view::npos || at + 1 >= command.size() || command[at + 1] != ' ')
        return caption;

    std::string action;
    switch (command[at]) {
        case 'C':
            action = "Create";
            break;
        case 'X':
            action = "Extract";
            break;
        case 'L':
            action = "List";
            break;
        case 'T':
            action = "Test";
            break;
        default:
            return caption;
    }
    std::optional<std::string> archive = FirstOperand(command, at + 1);
    if (!archive || archive->empty())
        return caption;
    if (action == "Create" && !EndsWithQzm(*archive))
        *archive += ".qzm";

    const std::size_t slash = archive->find_last_of(std::string{'/', sep});
    const std::string name = slash == std::string::npos ? *archive : archive->substr(slash + 1);
    caption.title += " ";
    caption.title += kDash;
    caption.title += " " + action + " " + name;
    caption.heading = action + " " + *archive;
    return caption;
}

} // namespace arkvel
