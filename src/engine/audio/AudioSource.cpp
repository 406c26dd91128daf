/*
 * Keeps the list of playbacks that the AudioSystem mixes in step with which sources are enabled.
 * Enabling a source adds a pointer to its playback_, and disabling or destroying it takes the
 * pointer off again. Play and PlayOneShot both pass CanPlay before they touch the playback.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <vector>

namespace gild {
namespace {

std::vector<AudioPlayback*>& Registry() {
    static std::vector<AudioPlayback*> sounding;
    return sounding;
}

void WarnOnceWithoutSystem() {
    static bool warned = false;
    if (!warned && !AudioSystem::Current()) {
        warned = true;
        Log::Warn("a sound was played but no audio system runs: sources do not advance");
    }
}

} // namespace

// The list holds a raw pointer into this object, so it has to be removed before playback_ is
// destroyed, even if OnDisable has not run.
AudioSource::~AudioSource() {
    Unregister();
}

void AudioSource::Register() {
    if (!registered_) {
        Registry().push_back(&playback_);
        registered_ = true;
    }
}

void AudioSource::Unregister() {
    if (registered_) {
        std::erase(Registry(), &playback_);
        registered_ = false;
    }
}

// The span views the live vector: enabling or disabling a source can invalidate it, so use it at
// once and do not store it.
std::span<AudioPlayback* const> AudioSource::Sounding() {
    return Registry();
}

bool AudioSource::CanPlay(const char* what) {
    if (!isActiveAndEnabled()) {
        Log::Warn("{} on the inactive audio source of {} is ignored", what, node().Path());
        return false;
    }
    WarnOnceWithoutSystem();
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) {
        return;
    }
    if (!playback_.Play()) {
        Log::Warn("the audio source of {} has no clip to play", node().Path());
    }
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!CanPlay("PlayOneShot")) {
        return;
    }
    if (!clip) {
        Log::Warn("PlayOneShot without a clip on {}", node().Path());
        return;
    }
    playback_.PlayOneShot(std::move(clip), volumeScale);
}

void AudioSource::OnEnable() {
    Register();
    // Checking the clip first keeps a source without one from logging Play's warning whenever it
    // is enabled.
    if (playOnEnable_ && clip()) {
        Play();
    }
}

void AudioSource::OnDisable() {
    playback_.Stop();
    Unregister();
}

} // namespace gild
