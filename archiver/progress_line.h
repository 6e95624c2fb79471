// The line that shows how long work goes on: bytes done of the total, the
// percentage, the rate and, once the rate is steady, the time left; then
// the name being worked on, as much of it as fits.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace qzm {

class ProgressEstimate {
public:
    // The figures when `done` of `total` bytes are done `seconds` after
    // the work began: "12%  1.0 MiB of 8.0 MiB  4.0 MiB/s  0:07 left".
    std::string Figures(std::uint64_t done, std::uint64_t total, double seconds);

private:
    struct Sample {
        double seconds;
        std::uint64_t done;
    };
    std::deque<Sample> samples_; // the last few seconds' figures
    bool steady_ = false;        // the time left has been shown
};

// The figures, at least two blanks, and the name (printable already),
// within 78 columns: a name too long loses its start to "...".
std::string ProgressLine(const std::string& figures, const std::string& name);

} // namespace qzm
