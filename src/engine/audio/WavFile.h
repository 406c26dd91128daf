#pragma once
// Reading and writing WAV files.
//
// LoadWav accepts what SDL reads (PCM 8/16/24/32-bit, float, IMA/MS ADPCM, A-law, mu-law;
// any rate, any channel count) and converts it to the mix format: float at kMixRate, mono
// kept mono, two or more channels made stereo. It never fails: a missing or unreadable file
// is reported with one warning line and gives a short silent clip named after the file, so
// a lost asset is heard as silence, not as a crash.
//
// SaveWav writes 16-bit PCM at kMixRate, for looking at a synthesised sound in an editor
// and for the tests.

#include "engine/audio/AudioClip.h"

#include <filesystem>

namespace gild {

/// Loads `path`; the clip is named after the file's stem ("sounds/welcome.wav" → "welcome").
AudioClipPtr LoadWav(const std::filesystem::path& path);

/// Writes `clip` as 16-bit PCM (samples beyond -1..1 are clipped). False, with a warning
/// line, when the file cannot be written.
bool SaveWav(const std::filesystem::path& path, const AudioClip& clip);

} // namespace gild
