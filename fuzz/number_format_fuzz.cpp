// The number patterns: any pattern and composite format, applied to a few values of each
// kind. A refused pattern is a FormatError; anything else thrown, or a crash, is a finding.
// fuzz-seeds: fuzz/seeds/number_format/*

#include "engine/NumberFormat.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view pattern(reinterpret_cast<const char*>(data), size);
    const double doubles[] = {0.0, -0.0, 1234.5, -0.001, 2.675, 1e300, -1e-300,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::denorm_min()};
    const int64_t integers[] = {0, -1, 1234567, std::numeric_limits<int64_t>::min(),
                                std::numeric_limits<int64_t>::max()};
    try {
        for (double d : doubles) {
            (void)gild::FormatNumber(d, pattern);
            (void)gild::FormatNumber(static_cast<float>(std::isfinite(d) && std::fabs(d) < 1e38
                                                            ? d
                                                            : 1.5),
                                     pattern);
        }
        for (int64_t i : integers) {
            (void)gild::FormatNumber(i, pattern);
        }
    } catch (const gild::FormatError&) {
    }
    try {
        (void)gild::FormatComposite(pattern, {int64_t{-42}, 1234.5, 2.5f, int32_t{7}});
    } catch (const gild::FormatError&) {
    }
    return 0;
}
