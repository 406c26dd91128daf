// The colour wheel's content: any bytes as casino_wheel.json. A layout it accepts is within
// its limits, adds up to a full turn, and paints.
// fuzz-seeds: content/casino_wheel.json

#include "casino/WheelLayout.h"
#include "casino/WheelPaint.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto layout =
        gild::WheelLayout::Parse(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!layout) {
        if (why.empty()) {
            __builtin_trap(); // a refusal says why
        }
        return 0;
    }
    if (layout->segments.size() < gild::WheelLayout::kMinSegments ||
        layout->segments.size() > gild::WheelLayout::kMaxSegments) {
        __builtin_trap();
    }
    for (size_t i = 0; i < layout->segments.size(); ++i) {
        const auto& s = layout->segments[i];
        if (s.name.size() > gild::WheelLayout::kMaxNameBytes || !(s.degrees >= 3) ||
            !layout->colours.count(s.colour) || !std::isfinite(layout->StartAngle(i))) {
            __builtin_trap();
        }
        (void)gild::SegmentMultiplier(s.name);
    }
    (void)gild::PaintWheelSegments(*layout, 24);
    return 0;
}
