#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace arkvel {

// Where a terminal stands in the order of preference.
enum class TerminalPlace {
    // Tried before everything else.
    First,
    // Tried in the table's order after the user's and the desktop's choice.
    Fallback,
    // Never tried by its own name; known so that "x-terminal-emulator"
    // leading to it gets its options.
    ThroughAlternatives,
};

// One terminal emulator and how it is told what to show and run.
struct TerminalRow {
    std::string_view name;
    // The XDG_CURRENT_DESKTOP name (lower case) whose own terminal this is;
    // empty when it belongs to no desktop.
    std::string_view desktop;
    // The option that names the window: ending in "=" it is joined with the
    // title into one argument, else the title follows as an argument of its
    // own; empty when the terminal takes no title.
    std::string_view titleOption;
    // The arguments for the window's size, and for the lines kept to scroll
    // back.
    std::vector<std::string_view> size;
    std::vector<std::string_view> scrollback;
    // The arguments right before the command to run.
    std::vector<std::string_view> command;
    TerminalPlace place = TerminalPlace::Fallback;
    // Whether "x-terminal-emulator" leading to this terminal (through the
    // alternatives' links) gets this row's options.
    bool byAlternatives = false;
    // For a terminal that keeps its bitmap font at any scale of the screen:
    // the option and the font up to its size in pixels, which the scaled
    // size of that font (13 pixels) follows; empty for the others.
    std::string_view fontOption = {};
    std::string_view fontPattern = {};
};

// Every terminal known by name, fallbacks in order of preference.
const std::vector<TerminalRow>& TerminalTable();

// What of the environment decides which terminals are tried.
struct TerminalEnvironment {
    // TERMINAL: a program, possibly with options ("xterm -fa Mono").
    std::string terminal;
    // XDG_CURRENT_DESKTOP: desktop names separated by colons, most specific
    // first ("ubuntu:GNOME").
    std::string desktops;
    // The file name "x-terminal-emulator" leads to once its links are
    // followed ("lxterm"); empty when it is not found or no link.
    std::string terminalEmulatorTarget;
    // The screen's scale (device pixels per logical pixel), which the
    // console's font follows.
    double screenScale = 1.0;
};

// A terminal to try: the program's name (or path, from TERMINAL) and the
// arguments that come before the console's own argument list.
struct TerminalCandidate {
    std::string program;
    std::vector<std::string> leadIn;
    bool operator==(const TerminalCandidate&) const = default;
};

// The terminals worth trying, best first: the first row, TERMINAL, the
// desktop's own terminal, then the fallbacks in the table's order.
// Touches nothing; a name may come more than once.
std::vector<TerminalCandidate> TerminalCandidates(const TerminalEnvironment& environment, const std::string& title);

} // namespace arkvel
