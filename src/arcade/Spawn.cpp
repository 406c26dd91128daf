/*
 * Turns score gains into sounds and frame time into balloons. Each frame handles the score first,
 * then the timer; timed and direct spawns share one helper that picks, places and time-limits a
 * balloon. The round marker is held from enable to disable.
 */
#include "arcade/Spawn.h"

#include "arcade/BaloonController.h"
#include "arcade/ScoreText.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace gild {

void Spawn::OnEnable() {
    round_.emplace();
}

void Spawn::OnDisable() {
    round_.reset();
}

void Spawn::OnStart() {
    SpawnTime = 2;
    Temp = 0;
}

void Spawn::OnFrame() {
    if (ScoreText::ScoreUpdate > GetScore) {
        GetScore = ScoreText::ScoreUpdate;
        if (popsound != nullptr) {
            popsound->Play();
        }
        Temp = 1;
    }
    // Temp waits across frames: a score going 3, 5, 8 completes only at 8, and standing at 8 does
    // not replay the sound.
    if (Temp == 1 && GetScore % 4 == 0) {
        if (complete != nullptr) {
            complete->Play();
        }
        Temp = 0;
        ScoreText::l = 0;
    }
    t += Time::Delta();
    if (t > SpawnTime) {
        if (Spawnpoint != nullptr && !Spawnpoint->children().empty()) {
            const int spots = std::min(3, static_cast<int>(Spawnpoint->children().size()));
            const Node* spot = Spawnpoint->children()[static_cast<size_t>(Random::Range(0, spots))];
            Release(spot->WorldPosition());
        }
        // Overshoot is dropped, so one long frame releases one balloon at most; the gap shortens
        // even when no spot exists.
        t = 0;
        if (SpawnTime > 1.7f) {
            SpawnTime -= 0.1f;
        }
    }
}

void Spawn::SpawnBasket() {
    if (Spawnpoint != nullptr) {
        Release(Spawnpoint->WorldPosition());
    }
}

Node* Spawn::Release(Vec3 at) {
    if (obj.empty()) {
        return nullptr;
    }
    const auto& make = obj[static_cast<size_t>(Random::Range(0, static_cast<int>(obj.size())))];
    Node* balloon = make(node().engine());
    if (balloon == nullptr) {
        return nullptr;
    }
    balloon->localPosition = at;
    balloon->localRotation = Quat{};
    // A template without this controller gets no timed removal here.
    if (auto* controller = balloon->Get<BaloonController>()) {
        controller->DestroyAfter(kBalloonLife);
    }
    temp = balloon;
    return balloon;
}

} // namespace gild
