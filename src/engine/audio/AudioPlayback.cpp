/*
 * Keeps the state of one player and adds its next frames to a mix block. The control methods only
 * change state; MixInto is what moves playback on, taking the main clip first, then the one-shots,
 * then any change of gain. The main clip and each one-shot have their own positions but share the
 * pause, volume and mute.
 */
#include "engine/audio/AudioPlayback.h"

#include "engine/audio/AudioFormat.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

// Adds clip frames [from, from + count) to `out` starting at frame `at`; mono goes to both
// channels.
void AddFrames(const AudioClip& clip, int64_t from, int64_t count, std::span<float> out, int64_t at,
               float gain) {
    const std::span<const float> s = clip.samples();
    float* dst = out.data() + at * kMixChannels;
    if (clip.channels() == 1) {
        for (int64_t i = 0; i < count; ++i) {
            const float v = s[static_cast<size_t>(from + i)] * gain;
            dst[2 * i] += v;
            dst[2 * i + 1] += v;
        }
    } else {
        const float* src = s.data() + from * 2;
        for (int64_t i = 0; i < 2 * count; ++i) {
            dst[i] += src[i] * gain;
        }
    }
}

// Adds `in` × gain to `out`, the gain moving from `from` to `to` over the first kRampFrames
// frames: a change of volume or mute fades instead of clicking.
void AddRamped(std::span<const float> in, std::span<float> out, float from, float to) {
    const size_t frames = out.size() / kMixChannels;
    // A block shorter than kRampFrames fits the whole slide into its own length, because the
    // caller records the target as reached afterwards. Over 256 frames from 0 to 1, the first
    // frame gets 1/256 and the last exactly 1.
    const size_t ramp = from == to ? 0 : std::min(frames, AudioPlayback::kRampFrames);
    for (size_t i = 0; i < ramp; ++i) {
        const float g = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(ramp);
        out[2 * i] += in[2 * i] * g;
        out[2 * i + 1] += in[2 * i + 1] * g;
    }
    for (size_t i = 2 * ramp; i < out.size(); ++i) {
        out[i] += in[i] * to;
    }
}

} // namespace

void AudioPlayback::SetClip(AudioClipPtr clip) {
    playing_ = false;
    position_ = 0;
    clip_ = std::move(clip);
}

void AudioPlayback::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioPlayback::Play() {
    paused_ = false;
    position_ = 0;
    // An empty clip must not count as playing: when looped, it would add 0 frames per pass in
    // MixInto, whose loop would never end. Play still returns true for it.
    playing_ = clip_ && clip_->frames() > 0;
    return clip_ != nullptr;
}

void AudioPlayback::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioPlayback::Pause() {
    paused_ = isPlaying();
}

void AudioPlayback::UnPause() {
    paused_ = false;
}

void AudioPlayback::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || clip->frames() == 0) {
        return;
    }
    paused_ = false;
    oneShots_.push_back({std::move(clip), 0, std::clamp(volumeScale, 0.0f, 1.0f)});
}

bool AudioPlayback::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

double AudioPlayback::time() const {
    return static_cast<double>(position_) / kMixRate;
}

void AudioPlayback::SetTime(double seconds) {
    if (!clip_) {
        return;
    }
    const auto frame = static_cast<int64_t>(std::llround(seconds * kMixRate));
    // Stops at the last frame, so a playing clip has at least one frame left to mix. The inner max
    // keeps the upper bound from falling below 0 for an empty clip.
    position_ = std::clamp<int64_t>(frame, 0, std::max<int64_t>(0, clip_->frames() - 1));
}

void AudioPlayback::MixInto(std::span<float> out, float gain) {
    if (paused_) {
        return;
    }
    const int64_t frames = static_cast<int64_t>(out.size()) / kMixChannels;
    const float target = mute_ ? 0.0f : gain * volume_;
    // The first block starts at its target level; sliding up from the initial 0 would soften the
    // start of the sound.
    if (!gainApplied_) {
        applied_ = target;
        gainApplied_ = true;
    }
    // Only when the old and new gains are both 0 is adding skipped; positions still advance below.
    const bool audible = target != 0.0f || applied_ != 0.0f;
    // A steady level is added straight into `out`; a changing one goes through scratch_ and
    // is faded in by AddRamped.
    const bool ramps = applied_ != target;
    if (ramps) {
        scratch_.assign(out.size(), 0.0f);
    }
    const std::span<float> dst = ramps ? std::span<float>(scratch_) : out;
    const float level = ramps ? 1.0f : target;
    int64_t done = 0;
    // One block may span several passes of a short loop: 512 frames from position 200 of a
    // 300-frame clip are taken as 100, 300 and 112, leaving position_ at 112.
    while (playing_ && done < frames) {
        const int64_t count = std::min(frames - done, clip_->frames() - position_);
        if (audible) {
            AddFrames(*clip_, position_, count, dst, done, level);
        }
        done += count;
        position_ += count;
        if (position_ >= clip_->frames()) {
            position_ = 0;
            playing_ = loop_;
        }
    }
    for (OneShot& shot : oneShots_) {
        const int64_t count = std::min(frames, shot.clip->frames() - shot.position);
        if (audible) {
            AddFrames(*shot.clip, shot.position, count, dst, 0, level * shot.scale);
        }
        shot.position += count;
    }
    // Finished shots are removed after the loop, so the vector does not change while it is being
    // walked.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->frames(); });
    if (ramps) {
        AddRamped(scratch_, out, applied_, target);
    }
    applied_ = target;
}

} // namespace gild
