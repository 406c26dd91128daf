// --stats: the longest frame of each scene switch counts the switching frame and the few
// frames after it that start the new scene, and nothing before or later.

#include "app/FrameStats.h"

#include <gtest/gtest.h>
#include <sstream>

namespace gild::test {
namespace {

struct Frame {
    const char* before;
    const char* after;
    double ms;
};

TEST(FrameStats, TheLongestFrameOfASwitchIsTakenFromTheFramesAroundIt) {
    const Frame run[] = {
        {"Launch", "Launch", 90},                         // start-up, not a switch
        {"Launch", "Launch", 5},  {"Launch", "Home", 20}, // the switch
        {"Home", "Home", 30},                             // the new scene's first frames
        {"Home", "Home", 4},      {"Home", "Home", 6},
        {"Home", "Home", 70}, // long after the switch
        {"Home", "Casino", 8},    {"Casino", "Casino", 12},
        {"Casino", "Home", 3},    {"Home", "Home", 2},
        {"Home", "Casino", 9},
    };
    FrameStats stats;
    for (const Frame& f : run) {
        stats.Record(f.before, f.after, {.update = f.ms / 2000, .render = f.ms / 2000}, 1 << 20);
    }
    EXPECT_DOUBLE_EQ(stats.LongestSwitch("Launch", "Home") * 1000, 30);
    EXPECT_DOUBLE_EQ(stats.LongestSwitch("Home", "Casino") * 1000, 12);
    EXPECT_DOUBLE_EQ(stats.LongestSwitch("Casino", "Home") * 1000, 3) << "up to the next switch";
    EXPECT_LT(stats.LongestSwitch("Casino", "Launch"), 0) << "never seen";

    std::ostringstream out;
    stats.Print(out);
    EXPECT_NE(out.str().find("Home -> Casino"), std::string::npos);
    EXPECT_NE(out.str().find("present"), std::string::npos);
    EXPECT_NE(out.str().find("peak MiB"), std::string::npos);
}

} // namespace
} // namespace gild::test
