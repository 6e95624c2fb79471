#include "core/launcher_terminals.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace arkvel {

namespace {

// The window's size in characters and the lines kept for scrolling back,
// for terminals that take them on the command line.
constexpr std::string_view kGeometry = "100x30";
constexpr std::string_view kScrollback = "5000";
// The height in pixels of xterm's default font, 6x13.
constexpr double kFontPixels = 13;

std::string Lowercase(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The words of a value such as TERMINAL, split at blanks the way its users
// write "$TERMINAL -e command" without quotes.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while ((at = text.find_first_not_of(" \t\n", at)) != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(" \t\n", at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
    return words;
}

const TerminalRow* FindRow(std::string_view name) {
    const auto& table = TerminalTable();
    const auto row = std::find_if(table.begin(), table.end(), [&](const TerminalRow& r) { return r.name == name; });
    return row != table.end() ? &*row : nullptr;
}

// The arguments a row puts before the command: title, size, scrollback, a
// font on a scaled screen, then its command option.
std::vector<std::string> LeadIn(const TerminalRow& row, const std::string& title, double scale) {
    std::vector<std::string> args;
    if (row.titleOption.ends_with('=')) {
        args.push_back(std::string(row.titleOption) + title);
    } else if (!row.titleOption.empty()) {
        args.emplace_back(row.titleOption);
        args.push_back(title);
    }
    for (const auto* part : {&row.size, &row.scrollback})
        args.insert(args.end(), part->begin(), part->end());
    const long pixels = std::lround(kFontPixels * scale);
    if (!row.fontOption.empty() && pixels > long(kFontPixels)) {
        args.emplace_back(row.fontOption);
        args.push_back(std::string(row.fontPattern) + std::to_string(pixels));
    }
    args.insert(args.end(), row.command.begin(), row.command.end());
    return args;
}

// The desktop's own terminal: the first name in the list that has one.
const TerminalRow* DesktopRow(std::string_view desktops) {
    std::size_t start = 0;
    while (start <= desktops.size()) {
        const std::size_t end = std::min(desktops.find(':', start), desktops.size());
        const std::string name = Lowercase(desktops.substr(start, end - start));
        for (const TerminalRow& row : TerminalTable())
            if (!name.empty() && row.desktop == name)
                return &row;
        start = end + 1;
    }
    return nullptr;
}

} // namespace

const std::vector<TerminalRow>& TerminalTable() {
    using enum TerminalPlace;
    const std::vector<std::string_view> xtermSize{"-geometry", kGeometry};
    const std::vector<std::string_view> xtermScrollback{"-sl", kScrollback, "-sb"};
    const std::string_view size = "--geometry=100x30";
    // name, desktop, title option, size, scrollback, command, place, options through the alternatives
    static const std::vector<TerminalRow> table{
        {"xdg-terminal-exec", "", "", {}, {}, {}, First},
        {"x-terminal-emulator", "", "", {}, {}, {"-e"}},
        {"gnome-terminal", "gnome", "", {size}, {}, {"--"}},
        {"konsole", "kde", "", {}, {}, {"-e"}},
        {"xfce4-terminal", "xfce", "--title=", {size}, {}, {"-x"}},
        {"mate-terminal", "mate", "--title=", {size}, {}, {"-x"}},
        {"tilix", "", "", {}, {}, {"-e"}},
        {"kitty", "", "--title", {}, {}, {}},
        {"alacritty", "", "--title", {}, {}, {"-e"}},
        {"foot", "", "--title=", {"--window-size-chars=100x30"}, {}, {}},
        {"wezterm", "", "", {}, {}, {"start", "--"}},
        {"qterminal", "lxqt", "", {}, {}, {"-e"}},
        {"lxterminal", "lxde", "--title=", {size}, {}, {"-e"}},
        {"urxvt", "", "-T", xtermSize, xtermScrollback, {"-e"}, Fallback, false, "-fn", "xft:Monospace:pixelsize="},
        {"xterm", "", "-T", xtermSize, xtermScrollback, {"-e"}, Fallback, true, "-fa", "Monospace:pixelsize="},
        {"uxterm",
         "",
         "-T",
         xtermSize,
         xtermScrollback,
         {"-e"},
         ThroughAlternatives,
         true,
         "-fa",
         "Monospace:pixelsize="},
        {"lxterm",
         "",
         "-T",
         xtermSize,
         xtermScrollback,
         {"-e"},
         ThroughAlternatives,
         true,
         "-fa",
         "Monospace:pixelsize="},
    };
    return table;
}

std::vector<TerminalCandidate> TerminalCandidates(const TerminalEnvironment& environment, const std::string& title) {
    std::vector<TerminalCandidate> candidates;
    const double scale = environment.screenScale;
    const auto add = [&](const TerminalRow& row) {
        candidates.push_back({std::string(row.name), LeadIn(row, title, scale)});
    };
    for (const TerminalRow& row : TerminalTable())
        if (row.place == TerminalPlace::First)
            add(row);

    // TERMINAL may hold options after the program ("xterm -fa Mono").
    const std::vector<std::string> chosen = Words(environment.terminal);
    if (!chosen.empty()) {
        TerminalCandidate candidate{chosen.front(), {chosen.begin() + 1, chosen.end()}};
        candidate.leadIn.push_back("-e");
        candidates.push_back(std::move(candidate));
    }
    if (const TerminalRow* row = DesktopRow(environment.desktops))
        add(*row);

    for (const TerminalRow& row : TerminalTable()) {
        if (row.place != TerminalPlace::Fallback)
            continue;
        add(row);
        // Debian's "x-terminal-emulator" leads through the alternatives'
        // links to the terminal chosen there; one of the xterm family takes
        // the same options as under its own name.
        const TerminalRow* target = FindRow(environment.terminalEmulatorTarget);
        if (row.name == "x-terminal-emulator" && target != nullptr && target->byAlternatives)
            candidates.back().leadIn = LeadIn(*target, title, scale);
    }
    return candidates;
}

} // namespace arkvel
