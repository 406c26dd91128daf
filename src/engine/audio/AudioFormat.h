#pragma once
// The one sample format of the audio layer.
//
// Every clip and the mix use 32-bit float samples in -1..1 at kMixRate frames per second.
// A clip has one or two channels; the mix is always stereo, interleaved left, right.
// Files in other formats are converted when they are loaded (WavFile.h).

namespace gild {

/// Frames per second of every clip and of the mix.
inline constexpr int kMixRate = 44100;
/// Channels of the mix (interleaved left, right).
inline constexpr int kMixChannels = 2;

} // namespace gild
