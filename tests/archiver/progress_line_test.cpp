// The archiver's progress line: its figures, when it dares to say how
// long the rest takes, and how the name finds its place.
#include "archiver/progress_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qzm::ProgressEstimate;
using qzm::ProgressLine;

constexpr std::uint64_t kMiB = 1u << 20;

TEST(ProgressLine, TheTimeLeftIsShownOnlyOnceTheRateIsSteady) {
    struct Case {
        const char* label;
        double fasterFrom; // the rate is ten times higher from then on
        std::string atTwoSeconds;
    };
    const Case cases[] = {
        {"steady", 1e9, "2%  2.0 MiB of 100.0 MiB  1.0 MiB/s  1:38 left"},
        {"faster after 1.5 s", 1.5, "6%  6.5 MiB of 100.0 MiB  3.2 MiB/s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ProgressEstimate estimate;
        std::string shown;
        // A sample every 250 ms, as the console shows them.
        for (int step = 1; step <= 8; ++step) {
            const double seconds = 0.25 * step;
            const double mib = seconds <= c.fasterFrom ? seconds : c.fasterFrom + 10 * (seconds - c.fasterFrom);
            shown = estimate.Figures(static_cast<std::uint64_t>(mib * kMiB), 100 * kMiB, seconds);
            if (step == 1) {
                EXPECT_EQ(shown, "0%  256 KiB of 100.0 MiB  1.0 MiB/s") << "no guess from the first moment";
            }
            if (step < 8) {
                EXPECT_EQ(shown.find("left"), std::string::npos) << shown;
            }
        }
        EXPECT_EQ(shown, c.atTwoSeconds);
    }
}

TEST(ProgressLine, TheNameFollowsTheFiguresAfterTwoBlanksAndFits) {
    struct Case {
        std::string figures;
        std::string name;
        std::string line;
    };
    const Case cases[] = {
        {"12%  1.0 MiB of 8.0 MiB  4.0 MiB/s", "in/r.bin",
         "12%  1.0 MiB of 8.0 MiB  4.0 MiB/s" + std::string(14, ' ') + "in/r.bin" + std::string(22, ' ')},
        // Figures longer than their place push the name on, never into them.
        {"100%  1023.9 MiB of 1023.9 MiB  1023.9 MiB/s  3:02:10 left", "doc/git/howto/long-name.txt",
         "100%  1023.9 MiB of 1023.9 MiB  1023.9 MiB/s  3:02:10 left  ...o/long-name.txt"},
        // Characters, not bytes, are counted, and none is cut in two.
        {"1%  1 KiB of 8.0 MiB  1 KiB/s", "日本語のとても長い名前のファイルです、本当に長いもっと長い名前.txt",
         "1%  1 KiB of 8.0 MiB  1 KiB/s" + std::string(19, ' ') +
             "...い名前のファイルです、本当に長いもっと長い名前.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProgressLine(c.figures, c.name), c.line);
    }
}

} // namespace
