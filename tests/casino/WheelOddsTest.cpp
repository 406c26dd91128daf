// The colour wheel's odds: spins of the real wheel (the speed law on physics steps, the
// needle's trigger reading the segment), and each colour's return per gold of bet.

#include "casino/CasinoPanels.h"
#include "casino/NeedleCollider.h"
#include "casino/Spinner.h"
#include "casino/WheelLayout.h"
#include "engine/Node.h"
#include "support/EngineFixture.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace gild::test {
namespace {

constexpr double kBigFrame = 1.0 / 3.0; // 16 physics steps a frame, to spin quickly

class WheelOdds : public EngineFixture {
protected:
    Spinner* spinner = nullptr;
    NeedleCollider* needle = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        LoadScene([this](Engine& e) { BuildWheelWorld(e, spinner, needle)->SetActive(true); });
        RunFrames(1);
    }
    /// One spin from where the wheel rests; the segment the needle read.
    std::string Spin() {
        spinner->StartTurning();
        NeedleCollider::onetime = 0;
        while (NeedleCollider::onetime == 0) {
            RunFrames(1, kBigFrame);
        }
        return needle->lastSegment;
    }
};

TEST_F(WheelOdds, EveryColourReturnsBetween85And97PercentOfTheBet) {
    int spins = 10000;
    if (const char* n = std::getenv("GILD_WHEEL_SPINS")) {
        spins = std::max(1, std::atoi(n));
    }
    std::map<std::string, int> stops;
    for (int i = 0; i < spins; ++i) {
        ++stops[Spin()];
    }
    for (const char* colour : kWheelColours) {
        double paid = 0;
        for (const auto& [segment, count] : stops) {
            if (WinsOn(colour, segment)) {
                paid += static_cast<double>(SegmentMultiplier(segment)) * count;
            }
        }
        const double ret = paid / spins;
        std::printf("%-7s returns %.4f of the bet over %d spins\n", colour, ret, spins);
        EXPECT_GE(ret, 0.85) << colour;
        EXPECT_LE(ret, 0.97) << colour;
    }
    for (const auto& [segment, count] : stops) {
        std::printf("segment %-3s stopped %d times\n", segment.c_str(), count);
    }
}

} // namespace
} // namespace gild::test
