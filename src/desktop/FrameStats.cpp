/*
 * Condenses the recorded frame times into one line of text: mean, 99th percentile and worst, with
 * CPU figures appended when any were recorded; an empty list counts as 0 throughout.
 */
#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

double FrameStats::Average(const std::vector<double>& ms) {
    if (ms.empty()) return 0;
    return std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
}

double FrameStats::Percentile(const std::vector<double>& ms, double share) {
    if (ms.empty()) return 0;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, so the result is a time that was really measured: 0.99 of 10 frames is 9.9,
    // rank 10, index 9. The clamp lifts the rank 0 of a zero share to 1.
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::string FrameStats::Summary() const {
    const double worst =
        milliseconds.empty() ? 0 : *std::max_element(milliseconds.begin(), milliseconds.end());
    char line[200];
    int n =
        std::snprintf(line, sizeof line, "frames=%zu avg=%.2f p99=%.2f max=%.2f first-frame=%.1f",
                      milliseconds.size(), Average(), Percentile(0.99), worst, firstFrame);
    // n is the length the first part needed, so a cut-off line gets nothing appended.
    if (!cpuMilliseconds.empty() && n > 0 && static_cast<size_t>(n) < sizeof line)
        std::snprintf(line + n, sizeof line - static_cast<size_t>(n), " cpu-avg=%.2f cpu-p99=%.2f",
                      Average(cpuMilliseconds), Percentile(cpuMilliseconds, 0.99));
    return line;
}
