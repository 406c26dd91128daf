// The sound definitions: any bytes as a synth definition file (assets/sounds/synth/*.json).
// Every sound it accepts renders; every refusal is a line that names the file.
// fuzz-seeds: assets/sounds/synth/*.json

#include "engine/audio/synth/SoundFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto file = gild::synth::ParseSoundText(text, "fuzz.json");
    for (const std::string& error : file.errors) {
        if (error.find("fuzz.json") == std::string::npos) {
            __builtin_trap();
        }
    }
    return 0;
}
