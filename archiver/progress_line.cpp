#include "archiver/progress_line.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qzm {

namespace {

constexpr std::size_t kLineWidth = 78;
// The figures take this much at least, so the name stays in one place
// while they change; longer figures push it on.
constexpr std::size_t kFiguresWidth = 46;
constexpr std::size_t kGap = 2;
// The time left is first shown after this long, and only while the rate
// of the last second is within a quarter of the rate so far: an estimate
// made from the first moments can be hours off.
constexpr double kSettleSeconds = 2.0;
constexpr double kRecentSeconds = 1.0;
constexpr double kSteadyWithin = 0.25;

// "812 KiB", "12.3 MiB", "1.50 GiB".
std::string Amount(double bytes) {
    char text[32];
    if (bytes < 1024.0 * 1024)
        std::snprintf(text, sizeof text, "%.0f KiB", bytes / 1024);
    else if (bytes < 1024.0 * 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1024 * 1024));
    else
        std::snprintf(text, sizeof text, "%.2f GiB", bytes / (1024.0 * 1024 * 1024));
    return text;
}

// "0:07", "12:34", "3:02:10".
std::string Clock(double seconds) {
    const auto s = static_cast<unsigned long long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%llu:%02llu", s / 60, s % 60);
    return text;
}

} // namespace

std::string ProgressEstimate::Figures(std::uint64_t done, std::uint64_t total, double seconds) {
    done = std::min(done, total);
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
    std::string figures = std::to_string(percent) + "%  " + Amount(static_cast<double>(done)) + " of " +
                          Amount(static_cast<double>(total)) + "  " + Amount(rate) + "/s";
    // The rate of the last second, from the newest sample at least that old.
    while (samples_.size() > 1 && seconds - samples_[1].seconds >= kRecentSeconds)
        samples_.pop_front();
    if (!steady_ && seconds >= kSettleSeconds && !samples_.empty() &&
        seconds - samples_.front().seconds >= kRecentSeconds) {
        const double recent =
            static_cast<double>(done - std::min(done, samples_.front().done)) / (seconds - samples_.front().seconds);
        steady_ = rate > 0 && recent >= rate * (1 - kSteadyWithin) && recent <= rate * (1 + kSteadyWithin);
    }
    samples_.push_back({seconds, done});
    if (steady_ && rate > 0 && done < total)
        figures += "  " + Clock(static_cast<double>(total - done) / rate) + " left";
    return figures;
}

std::string ProgressLine(const std::string& figures, const std::string& name) {
    std::string line = figures;
    line.resize(std::max(line.size() + kGap, kFiguresWidth + kGap), ' ');
    const std::size_t nameWidth = line.size() < kLineWidth ? kLineWidth - line.size() : 0;
    // Widths count characters, not bytes, and a cut never splits one.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((static_cast<unsigned char>(name[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    std::string shown = name;
    std::size_t width = starts.size();
    if (width > nameWidth) {
        shown = nameWidth > 3 ? "..." + name.substr(starts[width - (nameWidth - 3)]) : std::string();
        width = nameWidth > 3 ? nameWidth : 0;
    }
    shown.append(nameWidth - width, ' ');
    return line + shown;
}

} // namespace qzm
