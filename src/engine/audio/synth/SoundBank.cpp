#include "engine/audio/synth/SoundBank.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/synth/SoundFile.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <map>
#include <optional>
#include <thread>

namespace gild {
namespace {

struct Entry {
    std::optional<synth::SoundDef> def; // none: a speech line
    std::filesystem::path wav;
    AudioClipPtr clip;                      // made on first use
    std::shared_future<AudioClipPtr> ready; // being made by the worker
};

AudioClipPtr Make(const std::string& name, const Entry& e) {
    return e.def ? synth::RenderSound(name, *e.def) : LoadWav(e.wav);
}

struct Bank {
    bool open = false;
    std::map<std::string, Entry, std::less<>> entries;
    std::map<std::string, AudioClipPtr, std::less<>> missing;
    std::jthread worker; // declared last: it stops and joins first when the bank goes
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

void EnsureOpen() {
    if (!TheBank().open) {
        SoundBank::Open(SoundBank::DefaultPaths());
    }
}

} // namespace

SoundBankPaths SoundBank::DefaultPaths() {
    return {GameData::Asset("sounds/synth"), GameData::Asset("speech")};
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

void SoundBank::PrepareAll() {
    EnsureOpen();
    Bank& bank = TheBank();
    if (bank.worker.joinable()) {
        return;
    }
    struct Job {
        std::string name;
        Entry what; // a copy: the worker never reads the bank
        std::promise<AudioClipPtr> done;
    };
    std::vector<Job> jobs;
    for (auto& [name, e] : bank.entries) {
        if (e.clip || e.ready.valid()) {
            continue;
        }
        Job job{name, Entry{e.def, e.wav, nullptr, {}}, {}};
        e.ready = job.done.get_future().share();
        jobs.push_back(std::move(job));
    }
    bank.worker = std::jthread([jobs = std::move(jobs)](std::stop_token stop) mutable {
        for (Job& job : jobs) {
            // Once stopped, the rest are left to be made on first use.
            job.done.set_value(stop.stop_requested() ? nullptr : Make(job.name, job.what));
        }
    });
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
    if (!e.clip && e.ready.valid()) {
        e.clip = e.ready.get();
        e.ready = {};
    }
    if (!e.clip) {
        e.clip = Make(it->first, e);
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
