/*
 * Makes clips, repairing bad input in the constructor so that mixing code can rely on one or two
 * channels and whole frames. Make and Silent both go through it.
 */
#include "engine/audio/AudioClip.h"

#include "engine/Log.h"
#include "engine/audio/AudioFormat.h"

#include <cmath>

namespace gild {

AudioClip::AudioClip(std::string name, int channels, std::vector<float> samples)
    : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {
    if (!GILD_ASSERT(channels_ == 1 || channels_ == 2, "a clip has one or two channels")) {
        channels_ = 1;
    }
    // The channel count must be settled first, as it is the divisor here. In stereo, 7 samples are
    // cut to 6, giving 3 frames.
    if (!GILD_ASSERT(samples_.size() % static_cast<size_t>(channels_) == 0,
                     "a clip holds whole frames")) {
        samples_.resize(samples_.size() - samples_.size() % static_cast<size_t>(channels_));
    }
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

AudioClipPtr AudioClip::Make(std::string name, int channels, std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), channels, std::move(samples));
}

AudioClipPtr AudioClip::Silent(std::string name, double seconds) {
    // A negative length gives an empty clip; 0.1 seconds gives 4410 samples.
    const auto frames = static_cast<size_t>(std::lround(std::max(0.0, seconds) * kMixRate));
    return Make(std::move(name), 1, std::vector<float>(frames, 0.0f));
}

double AudioClip::length() const {
    return static_cast<double>(frames_) / kMixRate;
}

} // namespace gild
