#pragma once
// FrameStats: how long frames took, per scene, for --stats.

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace gild {

class FrameStats {
public:
    /// Records one frame under the scene's name: the time spent updating (everything but
    /// drawing) and drawing, in seconds, pacing excluded.
    void Record(const std::string& scene, double updateSeconds, double renderSeconds);
    /// Time from the start of the process to the end of the first frame (drawn).
    void RecordFirstFrame(double seconds) { firstFrame_ = seconds; }
    bool firstFrameRecorded() const { return firstFrame_ >= 0; }

    /// Per scene: frames, then p50, p90, p99 and max in milliseconds of the update, the
    /// render and the whole frame.
    void Print(std::ostream& out) const;

private:
    struct Times {
        std::vector<double> update, render, total;
    };
    std::map<std::string, Times> frames_;
    double firstFrame_ = -1;
};

} // namespace gild
