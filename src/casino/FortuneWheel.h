#pragma once
// FortuneWheel: the free prize wheel (scene 10). A spin turns the wheel `speedMultiplier`
// full turns plus the angle of a target sector drawn from a target list, eased by the
// config's curve over `duration` seconds; the sector the pointer entered last pays its
// prize into "Credit" (the slot wallet) after 2.5 s of particles, the cooldown starts and an
// interstitial is asked for. Rings of lights run while the wheel rests and while it spins,
// and each peg that passes the pointer ticks on one of five sources.
//
// Angles: sector i sits at -anglePerReward × i on the wheel, so a wheel turned to
// speedMultiplier × 360 + anglePerReward × target brings sector `target` under the pointer
// at the wheel's zero angle (the top).

#include "engine/Behaviour.h"
#include "engine/RoundInPlay.h"
#include "engine/Routine.h"
#include "engine/render/Sprite.h"

#include <array>
#include <optional>
#include <vector>

namespace gild {
class AudioSource;
class Button;
class Node;
class SpriteRenderer;
class Text;
} // namespace gild

namespace gild::Vorantis {

class DotLight;
class TimerForSpin;
class WheelPart;

class FortuneWheel : public Behaviour {
public:
    /// The wheel of the scene: the first one that woke; cleared when it goes.
    static FortuneWheel* _instance;

    // --- set by the scene ---------------------------------------------------------------
    Button* spinButton = nullptr;
    Text* selectedText = nullptr; // the prize under the pointer while spinning
    TimerForSpin* timer4Spin = nullptr;
    Node* wheelToRotate = nullptr;
    Node* wheelPartsParent = nullptr;
    Node* lightsParent = nullptr;
    Node* winParticles = nullptr;
    Text* coinstext = nullptr; // the credit label
    int cost = 0;              // coins a spin needs; never deducted
    bool highreward = false;
    bool lowreward = true;
    std::vector<int> highArray; // the first 3 entries are drawn from
    std::vector<int> lowArray;  // the first 9 entries are drawn from

    // --- state --------------------------------------------------------------------------
    int count = 0; // alternations of the resting light pattern
    std::array<AudioSource*, 5> audSource{};
    std::vector<WheelPart*> wheelParts;
    std::vector<DotLight*> lightObjs;
    std::array<SpriteRef, 2> dots{}; // unlit, lit
    bool spinning = false;
    float anglePerReward = 0;
    float anglePerLight = 0;
    float goldcoins = 0; // credit at the spin's start, plus the prize
    int targetToStopOn = 0;

    int rewardCount() const;
    int lightCount() const { return static_cast<int>(lightObjs.size()); }
    int SelectedReward() const { return _selectReward; }
    /// Clamped to the prize indices; shows the prize in `selectedText` while spinning.
    void SetSelectedReward(int index);
    int Coins() const { return _coins; }

    /// The spin button: spins when `Coins` covers `cost` (the button stays off till the
    /// prize).
    void onClickSpinNow();
    void StartSpin();
    /// Pays the selected sector's prize into "Credit", stores that the first spin is made
    /// and starts the cooldown, all in the same frame; the prize stays shown until the next
    /// spin.
    void GivePrize();
    /// Stops every light routine and starts the resting pattern (true) or the chase.
    void AnimateWheel(bool playAnim);
    /// A tick on the first free source; none when all five play.
    void PlayHitClip();
    void HitStart(SpriteRenderer* sprite);
    /// Back to the home screen (the back button and the back key); refused while a spin
    /// runs, so a prize is never left unpaid.
    void GoHome();
    /// From the spin's start until its prize is stored.
    bool inPlay() const { return round_.has_value(); }

    void OnWake() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;

    Routine RotateWheel(float time, float maxAngle);
    Routine ShowHideParticles();
    Routine PlayAnimationWhenStationary(SpriteRef sp1, SpriteRef sp2);
    Routine LightAnimDuringSpinning(int index);
    Routine SymetricLightMovement(int index);

private:
    void Light(int index, bool lit);
    void StoreCoins();
    int _selectReward = 0;
    int _coins = 0;
    RoutineHandle rotation_;
    RoutineHandle particles_;
    // Held from the spin's start to the stored prize: the banner and the way home wait. A
    // spin cut short by a quit stores nothing, so the spin is still there at the next start.
    std::optional<RoundInPlay> round_;
};

} // namespace gild::Vorantis
