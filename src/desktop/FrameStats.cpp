#include "desktop/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

double FrameStats::Average() const {
    if (milliseconds.empty()) return 0;
    return std::accumulate(milliseconds.begin(), milliseconds.end(), 0.0) /
           static_cast<double>(milliseconds.size());
}

double FrameStats::Percentile(double share) const {
    if (milliseconds.empty()) return 0;
    std::vector<double> sorted = milliseconds;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

std::string FrameStats::Summary() const {
    const double worst =
        milliseconds.empty() ? 0 : *std::max_element(milliseconds.begin(), milliseconds.end());
    char line[160];
    std::snprintf(line, sizeof line, "frames=%zu avg=%.2f p99=%.2f max=%.2f first-frame=%.1f",
                  milliseconds.size(), Average(), Percentile(0.99), worst, firstFrame);
    return line;
}
