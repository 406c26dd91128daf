#pragma once
// Helpers of the audio tests: measuring blocks of sound, making test tones, and a fixture
// whose audio system records everything it mixes.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "support/EngineFixture.h"

#include <memory>
#include <span>
#include <vector>

namespace gild::test {

/// Root mean square of every `stride`-th sample from `offset` (one channel of interleaved).
double Rms(std::span<const float> samples, int stride = 1, int offset = 0);
double Peak(std::span<const float> samples);
/// Sign changes of every `stride`-th sample (twice the frequency of a tone, per second).
int ZeroCrossings(std::span<const float> samples, int stride = 1, int offset = 0);
/// A sine of `hz`, `seconds` long, peak `amplitude`, on `channels` channels.
AudioClipPtr SineClip(float hz, double seconds, float amplitude = 0.5f, int channels = 1);
/// Frames [from, to) seconds of an interleaved stereo block.
std::span<const float> Seconds(std::span<const float> stereo, double from, double to);

class AudioFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    AudioSystem& audio() { return *audio_; }
    /// Every sample mixed since the last ClearMix, interleaved stereo.
    const std::vector<float>& mix() const { return recording_->samples(); }
    void ClearMix() { recording_->Clear(); }

private:
    std::unique_ptr<AudioSystem> audio_;
    RecordingOutput* recording_ = nullptr;
};

} // namespace gild::test
