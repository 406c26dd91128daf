// The fortune wheel's content: any bytes as fortune_wheel.json. A refusal names the file; an
// accepted file keeps the rules its reader promises, and its expected prize is a number.
// fuzz-seeds: content/fortune_wheel.json

#include "casino/FortuneWheelConfig.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using gild::Vorantis::FortuneWheelConfig;
    std::string error;
    const auto c = gild::Vorantis::FortuneWheelContent::Parse(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (!c) {
        if (error.rfind("fuzz.json: ", 0) != 0) {
            __builtin_trap(); // every refusal names the file
        }
        return 0;
    }
    if (c->prizes.empty() || c->speedMultiplier < 1 || c->duration < 1 || c->cost < 0 ||
        c->lights < 7 || c->lights > 120 || c->speedMultiplier > 100 || c->duration > 60) {
        __builtin_trap();
    }
    // The wheel as the scene lays it out: whole degrees a sector, at least one.
    const int anglePerReward = 360 / static_cast<int>(c->prizes.size());
    if (anglePerReward < 1) {
        __builtin_trap();
    }
    for (const int prize : c->prizes) {
        if (prize < 0) {
            __builtin_trap();
        }
    }
    for (const auto* list : {&c->highArray, &c->lowArray}) {
        for (const int sector : *list) {
            if (sector < 0 || static_cast<size_t>(sector) >= c->prizes.size()) {
                __builtin_trap(); // a target names a sector the wheel has
            }
        }
    }
    if (c->lowreward && c->lowArray.size() < FortuneWheelConfig::kLowEntries) {
        __builtin_trap();
    }
    const double expected = c->ExpectedPrize();
    if (!std::isfinite(expected) || expected < 0) {
        __builtin_trap();
    }
    return 0;
}
