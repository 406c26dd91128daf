#pragma once
// Player: the runner's character. It jumps over the obstacles coming from the right
// (Space, Up or a click, only while it stands on the ground and lives), collects coins for
// 100 points each and dies on the first obstacle it touches: the game then stops (time
// scale 0) and a panel offers home and a new run.
//
// Sounds come from the scene node named "sound", by index: 0 coin, 1 hit, 2 jump, 3 music
// (the music loops its first 4 s and plays only while the "sound" switch is 1).
//
// A run is a round in play from the wake-up until the hit: the house banner and queued
// pop-ups wait, so no press of play opens anything but the game.

#include "engine/Behaviour.h"
#include "engine/RoundInPlay.h"
#include "engine/gui/Gui.h"

#include <optional>
#include <vector>

namespace gild {

class Animator;
class AudioSource;
class Rigidbody2D;

class Player : public Behaviour {
public:
    /// The upward force of a jump, applied for one physics step (newtons on a body of
    /// `kMass` kg: a take-off speed of 150 x 0.02 / kMass units a second).
    static constexpr float kJumpForce = 150;
    static constexpr float kMass = 0.5f;

    Animator* animator = nullptr; ///< with the bool "jump"
    bool isGrounded = true;
    bool isDead = false;
    int score = 0;
    std::vector<AudioSource*> a; ///< 0 coin, 1 hit, 2 jump, 3 music
    GuiStyle gameoverstyle, scorestyle, homestyle, restartstyle;

    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnCollisionEnter(const Collision2D& collision) override;
    void OnTriggerEnter(const Contact2D& contact) override;
    void OnDrawGui(Gui& gui) override;

    /// The screen's main action (Space, Enter, gamepad A or Start): jumps while running,
    /// starts a new run once the game-over has shown for `kRestartAfter` seconds.
    void MainAction();
    static constexpr float kRestartAfter = 1.5f;

private:
    bool jumpAsked_ = false;
    float deadFor_ = 0;
    Rigidbody2D* body_ = nullptr;
    bool jump_ = false;
    std::optional<RoundInPlay> run_;
};

} // namespace gild
