// The order of terminals and the arguments each gets, from the environment
// alone: nothing is looked up or started.

#include "core/launcher_terminals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using arkvel::TerminalCandidate;
using arkvel::TerminalCandidates;
using arkvel::TerminalEnvironment;
using Args = std::vector<std::string>;

const std::string kTitle = "Arkvel Archiver \xE2\x80\x93 List a.qzm";
const Args kXtermOptions = {"-T", kTitle, "-geometry", "100x30", "-sl", "5000", "-sb", "-e"};

// Each known terminal with the arguments it gets before the command, in
// the order they are tried when nothing else is chosen.
const std::vector<TerminalCandidate> kFallbacks = {
    {"x-terminal-emulator", {"-e"}},
    {"gnome-terminal", {"--geometry=100x30", "--"}},
    {"konsole", {"-e"}},
    {"xfce4-terminal", {"--title=" + kTitle, "--geometry=100x30", "-x"}},
    {"mate-terminal", {"--title=" + kTitle, "--geometry=100x30", "-x"}},
    {"tilix", {"-e"}},
    {"kitty", {"--title", kTitle}},
    {"alacritty", {"--title", kTitle, "-e"}},
    {"foot", {"--title=" + kTitle, "--window-size-chars=100x30"}},
    {"wezterm", {"start", "--"}},
    {"qterminal", {"-e"}},
    {"lxterminal", {"--title=" + kTitle, "--geometry=100x30", "-e"}},
    {"urxvt", kXtermOptions},
    {"xterm", kXtermOptions},
};

std::vector<TerminalCandidate> WithFallbacks(std::vector<TerminalCandidate> first) {
    first.insert(first.begin(), {"xdg-terminal-exec", {}});
    first.insert(first.end(), kFallbacks.begin(), kFallbacks.end());
    return first;
}

TEST(TerminalTable, WithNothingChosenTheFallbacksFollowXdgTerminalExec) {
    EXPECT_EQ(TerminalCandidates({}, kTitle), WithFallbacks({}));
}

struct ChoiceCase {
    const char* name;
    TerminalEnvironment environment;
    std::vector<TerminalCandidate> before; // between xdg-terminal-exec and the fallbacks
};

class TerminalChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(TerminalChoice, ComesBeforeTheFallbacks) {
    EXPECT_EQ(TerminalCandidates(GetParam().environment, kTitle), WithFallbacks(GetParam().before));
}

INSTANTIATE_TEST_SUITE_P(
    Environment, TerminalChoice,
    ::testing::Values(
        ChoiceCase{"TerminalVariable", {"myterm", "", ""}, {{"myterm", {"-e"}}}},
        ChoiceCase{"TerminalVariableWithOptions", {" myterm -fa\tMono ", "", ""}, {{"myterm", {"-fa", "Mono", "-e"}}}},
        ChoiceCase{"TerminalVariableOfBlanks", {" \t", "", ""}, {}},
        ChoiceCase{"TerminalVariableBeforeDesktop", {"myterm", "KDE", ""}, {{"myterm", {"-e"}}, {"konsole", {"-e"}}}},
        ChoiceCase{"Gnome", {"", "GNOME", ""}, {{"gnome-terminal", {"--geometry=100x30", "--"}}}},
        ChoiceCase{"KdeInAnyCase", {"", "kde", ""}, {{"konsole", {"-e"}}}},
        ChoiceCase{"Xfce", {"", "XFCE", ""}, {{"xfce4-terminal", {"--title=" + kTitle, "--geometry=100x30", "-x"}}}},
        ChoiceCase{"Mate", {"", "MATE", ""}, {{"mate-terminal", {"--title=" + kTitle, "--geometry=100x30", "-x"}}}},
        ChoiceCase{"Lxqt", {"", "LXQt", ""}, {{"qterminal", {"-e"}}}},
        ChoiceCase{"Lxde", {"", "LXDE", ""}, {{"lxterminal", {"--title=" + kTitle, "--geometry=100x30", "-e"}}}},
        ChoiceCase{"FirstKnownDesktopOfSeveral",
                   {"", "ubuntu::Hyprland:GNOME:KDE", ""},
                   {{"gnome-terminal", {"--geometry=100x30", "--"}}}},
        ChoiceCase{"UnknownDesktop", {"", "Hyprland", ""}, {}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

// Debian's "x-terminal-emulator" leads through the alternatives' links to
// the chosen terminal; one of the xterm family gets xterm's options there.
struct AlternativeCase {
    const char* target;
    Args leadIn;
};

class TerminalAlternative : public ::testing::TestWithParam<AlternativeCase> {};

TEST_P(TerminalAlternative, GivesXTerminalEmulatorTheTargetsOptions) {
    const auto candidates = TerminalCandidates({"", "", GetParam().target}, kTitle);
    const auto emulator = std::find_if(candidates.begin(), candidates.end(),
                                       [](const TerminalCandidate& c) { return c.program == "x-terminal-emulator"; });
    ASSERT_NE(emulator, candidates.end());
    EXPECT_EQ(emulator->leadIn, GetParam().leadIn);
    // The targets are not tried under their own names beyond the fallbacks.
    EXPECT_EQ(candidates.size(), kFallbacks.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, TerminalAlternative,
                         ::testing::Values(AlternativeCase{"xterm", kXtermOptions},
                                           AlternativeCase{"uxterm", kXtermOptions},
                                           AlternativeCase{"lxterm", kXtermOptions},
                                           // Other terminals take "-e" there, whatever their own options.
                                           AlternativeCase{"urxvt", {"-e"}},
                                           AlternativeCase{"gnome-terminal.wrapper", {"-e"}},
                                           AlternativeCase{"konsole", {"-e"}}));

// xterm and urxvt keep their 13-pixel bitmap font at any scale of the
// screen: on a scaled one they are given a font that size times the scale.
TEST(TerminalTable, BitmapTerminalsGetAFontForTheScreensScale) {
    const Args xtermFont = {"-T", kTitle, "-geometry", "100x30", "-sl", "5000", "-sb", "-fa", "Monospace:pixelsize=26",
                            "-e"};
    const Args urxvtFont = {
        "-T", kTitle, "-geometry", "100x30", "-sl", "5000", "-sb", "-fn", "xft:Monospace:pixelsize=20", "-e"};
    struct Case {
        double scale;
        const char* program;
        Args leadIn;
    };
    const std::vector<Case> cases{
        {1.0, "xterm", kXtermOptions},
        {1.0, "urxvt", kXtermOptions},
        // Too little to change the size by a pixel.
        {1.03, "xterm", kXtermOptions},
        {2.0, "xterm", xtermFont},
        {1.5, "urxvt", urxvtFont},
        // Terminals that follow the desktop's scale themselves are left as they are.
        {2.0, "lxterminal", {"--title=" + kTitle, "--geometry=100x30", "-e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " at " + std::to_string(c.scale));
        TerminalEnvironment environment;
        environment.screenScale = c.scale;
        const auto candidates = TerminalCandidates(environment, kTitle);
        const auto found = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const TerminalCandidate& t) { return t.program == c.program; });
        ASSERT_NE(found, candidates.end());
        EXPECT_EQ(found->leadIn, c.leadIn);
    }
    // x-terminal-emulator leading to xterm gets the font too.
    TerminalEnvironment alternatives{"", "", "xterm", 2.0};
    const auto candidates = TerminalCandidates(alternatives, kTitle);
    const auto emulator = std::find_if(candidates.begin(), candidates.end(),
                                       [](const TerminalCandidate& t) { return t.program == "x-terminal-emulator"; });
    ASSERT_NE(emulator, candidates.end());
    EXPECT_EQ(emulator->leadIn, xtermFont);
}

} // namespace
