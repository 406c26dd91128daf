#pragma once
// FrameStats: how long frames took, per scene, for --stats.
//
// Besides the per-scene percentiles it keeps, for every scene switch, the longest frame
// around it (the frame that replaced the scene and the few after it, which start and
// first draw the new scene), and the memory the process held (resident set) in each
// scene: the peak, and what was left when the first and the last visit ended.

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace gild {

/// One frame's times in seconds, pacing excluded.
struct FrameTimes {
    double update = 0;  ///< everything but drawing
    double render = 0;  ///< drawing the frame
    double present = 0; ///< handing it to the screen (0 headless)
    /// CPU time the main thread spent on the frame: on a busy machine, what the frame
    /// itself cost, without the time the thread waited for a core.
    double mainCpu = 0;
};

class FrameStats {
public:
    /// Frames after a switch that still count as part of it (the first one of the new
    /// scene starts its behaviours; the next ones finish what they set up).
    static constexpr int kSwitchFrames = 3;

    /// Records one frame: `before` is the scene it began in, `after` the scene it ended in
    /// (they differ in the frame that switched); `rssBytes` is the resident set after it
    /// (0: unknown).
    void Record(const std::string& before, const std::string& after, const FrameTimes& t,
                size_t rssBytes = 0);
    /// Time from the start of the process to the end of the first frame (drawn), and the
    /// CPU time the main thread had spent by then.
    void RecordFirstFrame(double seconds, double cpuSeconds = -1) {
        firstFrame_ = seconds;
        firstFrameCpu_ = cpuSeconds;
    }
    bool firstFrameRecorded() const { return firstFrame_ >= 0; }

    /// Per scene: frames, then p50, p90, p99 and max in milliseconds of the update, the
    /// render, the present and the whole frame; then the switches and the memory.
    void Print(std::ostream& out) const;

    /// The longest frame of the switches from `from` to `to`, in seconds (-1: none seen).
    double LongestSwitch(const std::string& from, const std::string& to) const;
    /// CPU time of the main thread for the current thread so far, in seconds.
    static double ThreadCpuSeconds();

    /// The resident set of this process in bytes (0 where it cannot be read).
    static size_t ResidentBytes();

private:
    struct Times {
        std::vector<double> update, render, present, total, cpu;
        size_t peakRss = 0;
        size_t firstLeftRss = 0; // after the first visit ended
        size_t lastLeftRss = 0;  // after the latest visit ended
        int visits = 0;
    };
    struct Switch {
        std::string from, to;
        double longest = 0;
        double longestCpu = 0;
        int count = 0;
    };
    std::map<std::string, Times> frames_;
    std::vector<Switch> switches_;
    int switchFramesLeft_ = 0; // frames still counted for the newest switch
    size_t openSwitch_ = 0;    // index of that switch
    double firstFrame_ = -1;
    double firstFrameCpu_ = -1;
};

} // namespace gild
