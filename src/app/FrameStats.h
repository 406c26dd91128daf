#pragma once
// FrameStats: how long frames took, per scene, for --stats.

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace gild {

class FrameStats {
public:
    /// Records one frame's work time (seconds, pacing excluded) under the scene's name.
    void Record(const std::string& scene, double seconds);
    /// One line per scene: frames, p50, p90, p99 and max in milliseconds.
    void Print(std::ostream& out) const;

private:
    std::map<std::string, std::vector<double>> frames_;
};

} // namespace gild
