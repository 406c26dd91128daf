#pragma once
// SoundBank: every sound of the game, by name.
//
//   source->PlayOneShot(SoundBank::Get("click"));
//   music->SetClip(SoundBank::Get("lounge_music"));
//   voice->SetClip(SoundBank::Get("welcome"));
//
// Names come from two places:
//   - sound definitions: every *.json file under the definitions folder (SoundFile.h),
//     synthesised the first time a sound is asked for and kept from then on;
//   - speech lines: every *.wav in the speech folder, made at build time by espeak-ng
//     (cmake/Speech.cmake), loaded on first use. A definition wins over a line of the
//     same name (logged when the bank opens).
// Asking for a name the bank does not have logs one warning (once per name) and gives a
// short silent clip with that name, so a missing sound is quiet, never a crash.
//
// The bank opens itself on first use with DefaultPaths(). Main thread only, except for
// the worker PrepareAll starts, which touches nothing but its own copies.

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gild {

struct SoundBankPaths {
    std::filesystem::path definitions; ///< folder of *.json sound definitions
    std::filesystem::path speech;      ///< folder of spoken *.wav lines
};

class SoundBank {
public:
    /// The game data folder's assets/sounds/synth and assets/speech (engine/GameData.h).
    static SoundBankPaths DefaultPaths();

    /// Reads the definitions and lists the speech lines now, replacing what was open.
    /// Every invalid definition or unreadable file is logged as an error.
    static void Open(const SoundBankPaths& paths);
    /// Forgets everything; the next use opens the default paths again.
    static void Close();

    /// Makes every sound not made yet on a worker thread, so that the first use of a long
    /// sound (a music loop) does not hold up a frame. Get waits for a sound the worker is
    /// making and makes one the worker has not begun itself (never waiting for the sounds
    /// queued before it). Open and Close stop the worker and wait for the sound it is on.
    static void PrepareAll();

    /// The clip called `name` (see above for missing names).
    static AudioClipPtr Get(std::string_view name);
    static bool Has(std::string_view name);
    /// Every name the bank has, sorted.
    static std::vector<std::string> Names();
};

} // namespace gild
