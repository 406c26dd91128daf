#include "engine/audio/synth/SoundBank.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/audio/WavFile.h"
#include "engine/audio/synth/SoundFile.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <map>
#include <optional>
#include <thread>

namespace gild {
namespace {

struct Job;

// With neither clip nor job, the sound is unmade and unqueued. A job means its result has not been
// collected yet; Get drops the job as it fills in the clip, so the two are not left set together.
struct Entry {
    std::optional<synth::SoundDef> def; // none: a speech line
    std::filesystem::path wav;
    AudioClipPtr clip;        // made on first use
    std::shared_ptr<Job> job; // queued for the worker
};

// Runs on either thread, so it works from its arguments alone and must not reach into the bank.
AudioClipPtr Make(const std::string& name, const std::optional<synth::SoundDef>& def,
                  const std::filesystem::path& wav) {
    return def ? synth::RenderSound(name, *def) : LoadWav(wav);
}

// One sound for the worker. Whoever claims it first makes it: the worker in its turn, or
// the main thread when it needs the sound before the worker got there (so a screen never
// waits for the sounds queued before the one it plays).
struct Job {
    std::string name;
    std::optional<synth::SoundDef> def; // copies: the worker never reads the bank
    std::filesystem::path wav;
    // Set with exchange, which returns the old value: the one caller that gets false makes the
    // clip.
    std::atomic<bool> claimed{false};
    std::promise<AudioClipPtr> done;
    // Initialised from `done`, so it has to be declared after it.
    std::shared_future<AudioClipPtr> ready = done.get_future().share();
};

struct Bank {
    bool open = false;
    std::map<std::string, Entry, std::less<>> entries;
    std::map<std::string, AudioClipPtr, std::less<>> missing;
    // The worker's stop: set when the bank closes. The worker is not waited for: it
    // finishes the sound it is on (a long music loop takes a while) on its own, holding
    // only its copies of the jobs, and makes no more.
    std::shared_ptr<std::atomic<bool>> stop;
    ~Bank() {
        if (stop) {
            stop->store(true);
        }
    }
    Bank() = default;
    Bank(Bank&&) = delete;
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
    // Directory order is unspecified; sorting makes the winner among duplicate names the same on
    // every run.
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

// Stops the worker and forgets every sound.
static void Reset(Bank& bank) {
    if (bank.stop) {
        bank.stop->store(true);
        bank.stop.reset();
    }
    bank.open = false;
    bank.entries.clear();
    bank.missing.clear();
}

void SoundBank::Open(const SoundBankPaths& paths) {
    Bank& bank = TheBank();
    Reset(bank);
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
    Reset(TheBank());
}

void SoundBank::PrepareAll() {
    EnsureOpen();
    Bank& bank = TheBank();
    if (bank.stop) {
        return;
    }
    std::vector<std::shared_ptr<Job>> jobs;
    for (auto& [name, e] : bank.entries) {
        if (e.clip || e.job) {
            continue;
        }
        auto job = std::make_shared<Job>();
        job->name = name;
        job->def = e.def;
        job->wav = e.wav;
        e.job = job;
        jobs.push_back(std::move(job));
    }
    bank.stop = std::make_shared<std::atomic<bool>>(false);
    std::thread([jobs = std::move(jobs), stop = bank.stop] {
        for (const auto& job : jobs) {
            // Once stopped, the rest are left to be made on first use.
            if (stop->load()) {
                return;
            }
            if (!job->claimed.exchange(true)) {
                job->done.set_value(Make(job->name, job->def, job->wav));
            }
        }
    }).detach();
}

AudioClipPtr SoundBank::Get(std::string_view name) {
    EnsureOpen();
    Bank& bank = TheBank();
    const auto it = bank.entries.find(name);
    if (it == bank.entries.end()) {
        // Kept apart from the entries, so Has and Names do not report a name that was merely asked
        // for.
        auto& clip = bank.missing[std::string(name)];
        if (!clip) {
            Log::Warn("there is no sound called {}; it plays as silence", name);
            clip = AudioClip::Silent(std::string(name));
        }
        return clip;
    }
    Entry& e = it->second;
    if (!e.clip && e.job) {
        // Made here unless the worker has begun it; then it is ready in a moment.
        if (e.job->claimed.exchange(true)) {
            e.clip = e.job->ready.get();
        }
        e.job.reset();
    }
    if (!e.clip) {
        e.clip = Make(it->first, e.def, e.wav);
    }
    return e.clip;
}

// True for a listed sound even when its clip has not been made yet.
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
