#include "app/FrameStats.h"

#include <algorithm>
#include <fmt/format.h>

namespace gild {
namespace {

std::string Row(const std::string& scene, const char* part, std::vector<double> list) {
    std::sort(list.begin(), list.end());
    auto pct = [&](double p) {
        const size_t i = static_cast<size_t>(p * static_cast<double>(list.size() - 1) + 0.5);
        return list[i] * 1000.0;
    };
    return fmt::format("{:<16} {:<7} {:>8} {:>9.3f} {:>9.3f} {:>9.3f} {:>9.3f}\n", scene, part,
                       list.size(), pct(0.5), pct(0.9), pct(0.99), list.back() * 1000.0);
}

} // namespace

void FrameStats::Record(const std::string& scene, double updateSeconds, double renderSeconds) {
    Times& t = frames_[scene];
    t.update.push_back(updateSeconds);
    t.render.push_back(renderSeconds);
    t.total.push_back(updateSeconds + renderSeconds);
}

void FrameStats::Print(std::ostream& out) const {
    if (firstFrame_ >= 0) {
        out << fmt::format("first frame drawn {:.1f} ms after start\n", firstFrame_ * 1000);
    }
    out << fmt::format("{:<16} {:<7} {:>8} {:>9} {:>9} {:>9} {:>9}\n", "scene", "part", "frames",
                       "p50 ms", "p90 ms", "p99 ms", "max ms");
    for (const auto& [scene, t] : frames_) {
        out << Row(scene, "update", t.update) << Row(scene, "render", t.render)
            << Row(scene, "frame", t.total);
    }
}

} // namespace gild
