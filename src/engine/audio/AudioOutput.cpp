#include "engine/audio/AudioOutput.h"

#include "engine/audio/AudioFormat.h"

namespace gild {

// Counts frames, not samples: a block of 1024 samples adds 512, as left and right share a frame.
void NullOutput::Submit(std::span<const float> block) {
    frames_ += static_cast<int64_t>(block.size()) / kMixChannels;
}

void RecordingOutput::Submit(std::span<const float> block) {
    samples_.insert(samples_.end(), block.begin(), block.end());
}

} // namespace gild
