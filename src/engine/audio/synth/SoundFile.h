#pragma once
// Sound definition files: JSON objects whose members are sounds, by name.
//
//   { "click": { "layers": [ { "wave": "square", "note": "E6", "length": 0.02,
//                              "env": [0.001, 0.02, 0, 0.01], "gain": 0.3 } ] },
//     "lounge_music": { "music": { "tempo": 96, ... } } }
//
// The full format is described in docs/audio.md. Every field is checked: an unknown field,
// a value of the wrong kind or out of range makes that sound invalid with an error naming
// the file, the sound and the field; the other sounds of the file are still read.

#include "engine/audio/synth/Sound.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace gild::synth {

struct NamedSound {
    std::string name;
    SoundDef def;
};

struct SoundFile {
    std::vector<NamedSound> sounds;  ///< the valid sounds, in file order
    std::vector<std::string> errors; ///< one line per invalid sound or unreadable file
};

/// Reads a definition file.
SoundFile ReadSoundFile(const std::filesystem::path& path);
/// Reads definitions from text; `origin` names it in the errors.
SoundFile ParseSoundText(std::string_view text, std::string_view origin);

} // namespace gild::synth
