#include "arcade/Player.h"

#include "arcade/MainMenu.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "shell/SavedKeys.h"

#include <algorithm>
#include <string>

namespace gild {

namespace {

void PlaySound(const std::vector<AudioSource*>& a, size_t i) {
    if (i < a.size() && a[i] != nullptr) {
        a[i]->Play();
    }
}

} // namespace

void Player::OnWake() {
    if (Node* sounds = FindByName("sound")) {
        a = sounds->GetAllInChildren<AudioSource>(true);
    }
    if (saved::SoundOn() && a.size() > 3) {
        a[3]->Play();
    }
    body_ = node().Get<Rigidbody2D>();
    Time::SetScale(1);
    isDead = false;
    run_.emplace();
}

void Player::OnFrame() {
    if (a.size() > 3 && a[3]->time() >= 4.0) {
        a[3]->Stop();
        a[3]->Play();
    }
    if (isDead) {
        deadFor_ += Time::RealDelta(); // time stands still while the game-over shows
    }
    // Space comes as the main action (MainAction); Up and a click are the runner's own.
    const bool pressed = jumpAsked_ || Input::GetKeyDown("Up") || Input::PointerDown();
    jumpAsked_ = false;
    if (pressed && isGrounded && !isDead) {
        PlaySound(a, 2);
        isGrounded = false;
        jump_ = true;
        if (body_ != nullptr) {
            body_->AddForce({0, kJumpForce});
        }
    } else {
        jump_ = false;
    }
    if (animator != nullptr) {
        animator->SetBool("jump", jump_);
    }
}

void Player::MainAction() {
    if (!isDead) {
        jumpAsked_ = true;
    } else if (deadFor_ >= kRestartAfter) {
        // Not at once: a jump pressed as the runner hits must not start a new run.
        Scenes::Load(Scenes::Active().index);
    }
}

void Player::OnDestroy() {
    // However the run is left (home, a new run, Escape), time runs again.
    Time::SetScale(1);
}

void Player::OnCollisionEnter(const Collision2D& collision) {
    if (collision.tag() == "ground" && !jump_) {
        isGrounded = true;
    } else if (collision.tag() == "obs" && !isDead) {
        PlaySound(a, 1);
        isDead = true;
        run_.reset(); // the run is over: the game-over panel may be left alone
        Time::SetScale(0);
        MainMenu::BestThisRun = std::max(MainMenu::BestThisRun, score);
    }
}

void Player::OnTriggerEnter(const Contact2D& contact) {
    if (contact.tag() == "coin" && !isDead) {
        PlaySound(a, 0);
        score += 100;
        contact.node().Destroy();
    }
}

void Player::OnDrawGui(Gui& gui) {
    if (!isDead) {
        return;
    }
    const float h = 720; // the canvas height the rectangles are fractions of
    // Integer division gives 720 / 10 = 72, replacing the size the style came with.
    scorestyle.fontSize = static_cast<float>(static_cast<int>(h) / 10);
    gui.Box({0.2f, 0.1f, 0.6f, 0.45f}, gameoverstyle, "GAME OVER");
    gui.Box({0.2f, 0.4f, 0.6f, 0.1f}, scorestyle, " " + std::to_string(score));
    if (gui.Button({0.25f, 0.6f, 0.23f, 0.15f}, "HOME", homestyle)) {
        Scenes::Load("MainMenu");
    }
    if (gui.Button({0.52f, 0.6f, 0.23f, 0.15f}, "RESTART", restartstyle)) {
        Scenes::Load(Scenes::Active().index);
    }
}

} // namespace gild
