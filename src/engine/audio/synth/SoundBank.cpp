#include "engine/audio/synth/SoundBank.h"

#include "engine/Log.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/synth/SoundFile.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace gild {
namespace {

struct Entry {
    std::optional<synth::SoundDef> def; // none: a speech line
    std::filesystem::path wav;
    AudioClipPtr clip; // made on first use
};

struct Bank {
    bool open = false;
    std::map<std::string, Entry, std::less<>> entries;
    std::map<std::string, AudioClipPtr, std::less<>> missing;
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

std::vector<std::filesystem::path> FilesWithExtension(const std::filesystem::path& dir,
                                                      const char* ext, bool recursive) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        Log::Error("sound folder {} does not exist", dir.string());
        return files;
    }
    auto add = [&](const std::filesystem::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ext) {
            files.push_back(e.path());
        }
    };
    if (recursive) {
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec)) {
            add(e);
        }
    } else {
        for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
            add(e);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::filesystem::path FromEnv(const char* var, const char* fallback) {
    const char* value = std::getenv(var);
    return value && *value ? value : fallback;
}

void EnsureOpen() {
    if (!TheBank().open) {
        SoundBank::Open(SoundBank::DefaultPaths());
    }
}

} // namespace

SoundBankPaths SoundBank::DefaultPaths() {
    return {FromEnv("GILD_SOUND_DEFS", GILD_SOUND_DEFS_DIR),
            FromEnv("GILD_SPEECH_DIR", GILD_SPEECH_DIR)};
}

void SoundBank::Open(const SoundBankPaths& paths) {
    Bank& bank = TheBank();
    bank = Bank{};
    bank.open = true;
    for (const auto& file : FilesWithExtension(paths.definitions, ".json", true)) {
        synth::SoundFile read = synth::ReadSoundFile(file);
        for (const std::string& error : read.errors) {
            Log::Error("sound definition {}", error);
        }
        for (auto& sound : read.sounds) {
            if (bank.entries.contains(sound.name)) {
                Log::Error("sound {} is defined twice; {} is ignored", sound.name, file.string());
                continue;
            }
            bank.entries[sound.name].def = std::move(sound.def);
        }
    }
    for (const auto& wav : FilesWithExtension(paths.speech, ".wav", false)) {
        const std::string name = wav.stem().string();
        if (bank.entries.contains(name)) {
            Log::Error("speech line {} has the name of a sound definition; it is ignored", name);
            continue;
        }
        bank.entries[name].wav = wav;
    }
    Log::Info("sound bank: {} sounds", bank.entries.size());
}

void SoundBank::Close() {
    TheBank() = Bank{};
}

AudioClipPtr SoundBank::Get(std::string_view name) {
    EnsureOpen();
    Bank& bank = TheBank();
    const auto it = bank.entries.find(name);
    if (it == bank.entries.end()) {
        auto& clip = bank.missing[std::string(name)];
        if (!clip) {
            Log::Warn("there is no sound called {}; it plays as silence", name);
            clip = AudioClip::Silent(std::string(name));
        }
        return clip;
    }
    Entry& e = it->second;
    if (!e.clip) {
        e.clip = e.def ? synth::RenderSound(it->first, *e.def) : LoadWav(e.wav);
    }
    return e.clip;
}

bool SoundBank::Has(std::string_view name) {
    EnsureOpen();
    return TheBank().entries.contains(name);
}

std::vector<std::string> SoundBank::Names() {
    EnsureOpen();
    std::vector<std::string> names;
    for (const auto& [name, entry] : TheBank().entries) {
        names.push_back(name);
    }
    return names;
}

} // namespace gild
