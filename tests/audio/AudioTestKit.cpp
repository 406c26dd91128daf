/*
 * Builds test tones, measures blocks of sound, and puts an audio system with a readable output
 * into the engine. The measuring functions walk a span by stride and offset, so on interleaved
 * stereo a stride of 2 with offset 0 or 1 picks out one channel. The fixture gives the recording
 * output to the audio system, which owns it, and keeps a plain pointer for reading the mix; that
 * pointer is good only while the audio system lives.
 */
#include "AudioTestKit.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gild::test {

double Rms(std::span<const float> samples, int stride, int offset) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = static_cast<size_t>(offset); i < samples.size();
         i += static_cast<size_t>(stride)) {
        sum += static_cast<double>(samples[i]) * samples[i];
        ++n;
    }
    // An empty selection gives 0 instead of dividing by zero.
    return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

double Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

int ZeroCrossings(std::span<const float> samples, int stride, int offset) {
    int crossings = 0;
    bool havePrev = false;
    bool prevPositive = false;
    for (size_t i = static_cast<size_t>(offset); i < samples.size();
         i += static_cast<size_t>(stride)) {
        // A zero has no sign: counted as negative, the run +, 0, + would give two crossings
        // instead of none.
        if (samples[i] == 0.0f) {
            continue;
        }
        const bool positive = samples[i] > 0;
        if (havePrev && positive != prevPositive) {
            ++crossings;
        }
        prevPositive = positive;
        havePrev = true;
    }
    return crossings;
}

AudioClipPtr SineClip(float hz, double seconds, float amplitude, int channels) {
    const auto frames = static_cast<size_t>(std::lround(seconds * kMixRate));
    std::vector<float> samples;
    samples.reserve(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kMixRate;
        const auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * t));
        for (int c = 0; c < channels; ++c) {
            samples.push_back(v);
        }
    }
    return AudioClip::Make("sine", channels, std::move(samples));
}

std::span<const float> Seconds(std::span<const float> stereo, double from, double to) {
    // Doubling after the rounding keeps the start on a left sample.
    const auto first = static_cast<size_t>(std::lround(from * kMixRate)) * 2;
    const auto last = std::min(stereo.size(), static_cast<size_t>(std::lround(to * kMixRate)) * 2);
    return first < last ? stereo.subspan(first, last - first) : std::span<const float>{};
}

void AudioFixture::SetUp() {
    EngineFixture::SetUp();
    auto recording = std::make_unique<RecordingOutput>();
    // Taken before the move below empties the unique_ptr.
    recording_ = recording.get();
    audio_ = std::make_unique<AudioSystem>(std::move(recording));
    engine().AddSystem(audio_.get());
}

void AudioFixture::TearDown() {
    // This frees the recording output too, so mix() and ClearMix() must not be called afterwards.
    audio_.reset();
    EngineFixture::TearDown();
}

} // namespace gild::test
