#include "app/FrameStats.h"

#include <algorithm>
#include <fmt/format.h>

namespace gild {

void FrameStats::Record(const std::string& scene, double seconds) {
    frames_[scene].push_back(seconds);
}

void FrameStats::Print(std::ostream& out) const {
    out << fmt::format("{:<16} {:>8} {:>9} {:>9} {:>9} {:>9}\n", "scene", "frames", "p50 ms",
                       "p90 ms", "p99 ms", "max ms");
    for (const auto& [scene, list] : frames_) {
        std::vector<double> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        auto pct = [&](double p) {
            const size_t i = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
            return sorted[i] * 1000.0;
        };
        out << fmt::format("{:<16} {:>8} {:>9.3f} {:>9.3f} {:>9.3f} {:>9.3f}\n", scene,
                           sorted.size(), pct(0.5), pct(0.9), pct(0.99), sorted.back() * 1000.0);
    }
}

} // namespace gild
