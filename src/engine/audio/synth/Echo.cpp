/*
 * Adds decaying repeats to a stereo buffer and estimates how long they last. ApplyEcho builds the
 * repeats in a separate buffer and mixes them in at the end, so the delay line reads the untouched
 * dry sound throughout.
 */
#include "engine/audio/synth/Echo.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gild::synth {

float EchoDef::Tail() const {
    const float fb = std::clamp(feedback, 0.0f, 0.95f);
    // Counts repeats until feedback^n reaches 0.001: feedback 0.3 gives 5.74, rounded up to 6, so
    // a 0.25 s delay has a 1.5 s tail. Zero feedback is kept away from the logarithm.
    const float repeats = fb > 0 ? std::ceil(std::log(0.001f) / std::log(fb)) : 1.0f;
    return std::min(4.0f, delay * repeats);
}

void ApplyEcho(const EchoDef& echo, SynthBuffer& buffer) {
    const int64_t n = buffer.frames();
    const auto d = static_cast<int64_t>(std::llround(echo.delay * kMixRate));
    if (d <= 0 || (!buffer.loop() && d >= n)) {
        return;
    }
    const float fb = std::clamp(echo.feedback, 0.0f, 0.95f);
    float* s = buffer.data();
    // wet[i] = dry[i - d] + fb * wet[i - d]; a loop runs around twice so the repeats of its
    // last notes reach its beginning.
    std::vector<float> wet(static_cast<size_t>(n) * 2, 0.0f);
    const int passes = buffer.loop() ? 2 : 1;
    for (int64_t k = buffer.loop() ? 0 : d; k < n * passes; ++k) {
        const auto i = static_cast<size_t>(k % n);
        // Adding n before the second remainder keeps the index positive: n = 10, d = 3, k = 1
        // gives -2, then 8.
        const auto j = static_cast<size_t>(((k - d) % n + n) % n);
        wet[2 * i] = s[2 * j] + fb * wet[2 * j];
        wet[2 * i + 1] = s[2 * j + 1] + fb * wet[2 * j + 1];
    }
    const float mix = std::clamp(echo.mix, 0.0f, 1.0f);
    for (size_t i = 0; i < wet.size(); ++i) {
        s[i] += mix * wet[i];
    }
}

} // namespace gild::synth
