#pragma once
// AudioClip: a named piece of sound held in memory.
//
// Samples are float PCM at kMixRate (AudioFormat.h), mono or stereo interleaved. A clip
// never changes after it is made, so sources share it by AudioClipPtr and a clip lives as
// long as anything still plays it. Clips come from the synthesiser (synth/SoundBank.h),
// from WAV files (WavFile.h), or from code (Make).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace gild {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    /// `channels` is 1 or 2; `samples` holds frames × channels values, interleaved.
    /// Misuse (other channel counts, a partial last frame) is reported and the clip is
    /// made mono / trimmed to whole frames.
    AudioClip(std::string name, int channels, std::vector<float> samples);

    /// A shared clip made from samples (see the constructor).
    static AudioClipPtr Make(std::string name, int channels, std::vector<float> samples);
    /// A mono clip of silence, `seconds` long: what a missing sound becomes.
    static AudioClipPtr Silent(std::string name, double seconds = 0.1);

    const std::string& name() const { return name_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Number of frames (one sample per channel each).
    int64_t frames() const { return frames_; }
    /// Length in seconds.
    double length() const;
    /// Every sample, interleaved by channel.
    std::span<const float> samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int64_t frames_;
    std::vector<float> samples_;
};

} // namespace gild
