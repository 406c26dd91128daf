#include "casino/FortuneWheel.h"

#include "casino/DotLight.h"
#include "casino/FortuneWheelConfig.h"
#include "casino/TimerForSpin.h"
#include "casino/WheelPart.h"
#include "economy/AdManager.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "shell/SavedKeys.h"

#include <algorithm>

namespace gild::Vorantis {

FortuneWheel* FortuneWheel::_instance = nullptr;

namespace {
constexpr float kParticleSeconds = 2.5f;
constexpr int kGapLights = 7; // empty slots of the light ring
constexpr int kHomeScene = 1;

void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}
} // namespace

// Zero without a config, which the callers take as a closed wheel: no spin and no prize.
int FortuneWheel::rewardCount() const {
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    return config ? static_cast<int>(config->prizes.size()) : 0;
}

void FortuneWheel::OnWake() {
    if (!_instance) {
        _instance = this;
    }
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    if (config) {
        dots = config->illuminatiDots;
    }
    _coins = saved::Get(saved::Coins, 0);
    if (timer4Spin) {
        timer4Spin->node().SetActive(true);
    }
    if (spinButton) {
        spinButton->onClick.AddListener(this, [this] { onClickSpinNow(); });
    }
    spinning = false;

    const int rewards = rewardCount();
    // Whole degrees per prize: 8 prizes give 45. Zero prizes skip the division.
    anglePerReward = rewards > 0 ? static_cast<float>(360 / rewards) : 0.0f;
    wheelParts.clear();
    if (wheelPartsParent) {
        for (Node* child : wheelPartsParent->children()) {
            if (WheelPart* part = child->Get<WheelPart>()) {
                wheelParts.push_back(part);
            }
        }
    }
    // Part i sits at minus i steps, so turning by plus i steps, as StartSpin does, brings it to
    // angle zero.
    for (int i = 0; i < rewards && i < static_cast<int>(wheelParts.size()); ++i) {
        wheelParts[static_cast<size_t>(i)]->node().SetLocalAngle(-anglePerReward *
                                                                 static_cast<float>(i));
    }

    lightObjs.clear();
    if (lightsParent) {
        for (Node* child : lightsParent->children()) {
            if (DotLight* light = child->Get<DotLight>()) {
                lightObjs.push_back(light);
            }
        }
    }
    const int lights = lightCount();
    anglePerLight = static_cast<float>(360 / (lights + kGapLights));
    for (int k = 0; k < lights; ++k) {
        // The first seven lights take slots 0 to 6, slots 7 to 13 stay empty and the rest follow.
        // With 29 lights a slot is 360 / 36 = 10 degrees, so light 6 sits at -60 and light 7, in
        // slot 14, at -140.
        const int slot = k < kGapLights ? k : k + kGapLights;
        lightObjs[static_cast<size_t>(k)]->node().SetLocalAngle(-anglePerLight *
                                                                static_cast<float>(slot));
    }

    // Several sources let ticks overlap on a fast wheel; PlayHitClip picks a free one.
    for (size_t i = 0; i < audSource.size(); ++i) {
        Node* n = node().CreateChild("Tick" + std::to_string(i + 1));
        AudioSource* source = n->Add<AudioSource>();
        source->SetPlayOnEnable(false);
        source->SetLoop(false);
        audSource[i] = source;
    }
    // Must come after the lights are collected and the dots are set, since the effect uses both.
    AnimateWheel(true);
}

void FortuneWheel::GoHome() {
    if (!spinning && !inPlay() && !RoundInPlay::Any()) {
        Scenes::Load(kHomeScene);
    }
}

void FortuneWheel::OnDestroy() {
    // Only the registered wheel clears the pointer; another one going away must not unregister it.
    if (_instance == this) {
        _instance = nullptr;
    }
}

// Clamps the index to the prize list. The text shows the prize only while a spin runs and is blank
// otherwise.
void FortuneWheel::SetSelectedReward(int index) {
    const int rewards = rewardCount();
    _selectReward = rewards > 0 ? std::clamp(index, 0, rewards - 1) : 0;
    if (!selectedText) {
        return;
    }
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    if (spinning && config && rewards > 0) {
        selectedText->SetText(FortuneWheelConfig::GetValueFormated(
            config->prizes[static_cast<size_t>(_selectReward)]));
    } else {
        selectedText->SetText("");
    }
}

void FortuneWheel::onClickSpinNow() {
    // Nothing to spin on a closed wheel; no second spin while one runs or cools down.
    if (_coins < cost || spinning || rewardCount() == 0 ||
        (timer4Spin && timer4Spin->coolingDown())) {
        return;
    }
    if (spinButton) {
        spinButton->interactable = false;
    }
    if (timer4Spin) {
        timer4Spin->Spinpress();
    }
    round_.emplace();
    StartSpin();
}

// If both reward flags are set, the low draw replaces the high one; if neither is, targetToStopOn
// keeps its value.
void FortuneWheel::StartSpin() {
    goldcoins = static_cast<float>(saved::Get(saved::Credit, saved::Credit.fortuneWheel));
    if (highreward && highArray.size() >= FortuneWheelConfig::kHighEntries) {
        targetToStopOn =
            highArray[static_cast<size_t>(Random::Range(0, FortuneWheelConfig::kHighEntries))];
    }
    if (lowreward && lowArray.size() >= FortuneWheelConfig::kLowEntries) {
        targetToStopOn =
            lowArray[static_cast<size_t>(Random::Range(0, FortuneWheelConfig::kLowEntries))];
    }
    if (spinning) {
        return;
    }
    // Has to run before RotateWheel starts, because it stops all routines and would end the turn
    // as well.
    AnimateWheel(false);
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    const int turns = config ? config->speedMultiplier : 5;
    const float time = config ? static_cast<float>(config->duration) : 6.0f;
    // The end angle is full turns plus the steps to the target: 5 turns and target 3 of 8 give
    // 1800 + 135 = 1935 degrees.
    rotation_ =
        StartRoutine(RotateWheel(time, static_cast<float>(turns) * 360.0f +
                                           anglePerReward * static_cast<float>(targetToStopOn)));
}

Routine FortuneWheel::RotateWheel(float time, float maxAngle) {
    float elapsed = 0;
    spinning = true;
    const float start = wheelToRotate ? wheelToRotate->localAngle() : 0.0f;
    // maxAngle is an absolute end angle, not a distance. A wheel resting at 135 travels 1800 to
    // reach 1935, so earlier spins do not shift the stop.
    const float travel = maxAngle - start;
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    while (elapsed < time) {
        const float eased = config && config->animationCurve
                                ? config->animationCurve(elapsed / time)
                                : elapsed / time;
        if (wheelToRotate) {
            wheelToRotate->SetLocalAngle(start + travel * eased);
        }
        elapsed += Time::Delta();
        co_await NextFrame();
    }
    // The loop's last step falls short of the full time, so the exact end angle is set here.
    if (wheelToRotate) {
        wheelToRotate->SetLocalAngle(start + travel);
    }
    particles_ = StartRoutine(ShowHideParticles());
}

// The prize is paid only after the particles have shown for 2.5 s; until then the wheel still
// counts as spinning.
Routine FortuneWheel::ShowHideParticles() {
    Show(winParticles, true);
    co_await Seconds(kParticleSeconds);
    Show(winParticles, false);
    GivePrize();
    if (AdManager* ads = AdManager::Instance) {
        ads->ShowInterstitialAd();
    }
}

void FortuneWheel::GivePrize() {
    AnimateWheel(true);
    spinning = false;
    if (spinButton) {
        spinButton->interactable = _coins >= cost;
    }
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    const int prize =
        config && rewardCount() > 0 ? config->prizes[static_cast<size_t>(SelectedReward())] : 0;
    // Added to the wallet as it is now (saturating), so nothing another writer stored
    // during the spin is lost; the label shows the balance that was stored.
    const int32_t balance = saved::AddTo(saved::Credit, saved::Credit.fortuneWheel, prize);
    goldcoins = static_cast<float>(balance);
    if (coinstext) {
        coinstext->SetText(FormatNumber(static_cast<int64_t>(balance), "N0"));
    }
    // The prize paid stays in view until the next spin.
    if (selectedText) {
        selectedText->SetText(
            config && rewardCount() > 0 ? "+" + FortuneWheelConfig::GetValueFormated(prize) : "");
    }
    // With the prize: the first spin is made and the cooldown starts now (DefaultSettings
    // stores its start and saves the store), so a kill at any moment finds the prize, the
    // flag and the cooldown all stored or none of them.
    saved::Set(saved::First_Spin, 1);
    if (timer4Spin) {
        timer4Spin->DefaultSettings();
    } else {
        Prefs::Save();
    }
    round_.reset();
}

// Stopped routines can leave lights lit, so all are put out before the new effect starts. During a
// spin three pairs of lights run at once, starting at 0, 10 and 20.
void FortuneWheel::AnimateWheel(bool playAnim) {
    StopAllRoutines();
    for (int i = 0; i < lightCount(); ++i) {
        Light(i, false);
    }
    if (playAnim) {
        StartRoutine(PlayAnimationWhenStationary(dots[0], dots[1]));
    } else {
        for (int start : {0, 10, 20}) {
            StartRoutine(LightAnimDuringSpinning(start));
        }
    }
}

// Indices outside the ring are ignored, as are lights without a sprite.
void FortuneWheel::Light(int index, bool lit) {
    if (index < 0 || index >= lightCount()) {
        return;
    }
    if (SpriteRenderer* s = lightObjs[static_cast<size_t>(index)]->spRend) {
        s->sprite = dots[lit ? 1 : 0];
    }
}

// Lights a pair for 0.1 s, then hands over to a routine two lights further on. When no full pair
// is left it starts again at light 0.
Routine FortuneWheel::LightAnimDuringSpinning(int index) {
    co_await Seconds(0.05);
    if (index < lightCount() - 1) {
        Light(index, true);
        Light(index + 1, true);
        co_await Seconds(0.1);
        Light(index, false);
        Light(index + 1, false);
        StartRoutine(LightAnimDuringSpinning(index + 2));
    } else {
        StartRoutine(LightAnimDuringSpinning(0));
    }
}

// Even lights show sp1 and odd ones sp2; passing them on swapped makes the ring blink.
Routine FortuneWheel::PlayAnimationWhenStationary(SpriteRef sp1, SpriteRef sp2) {
    co_await Seconds(0.2);
    ++count;
    for (int i = 0; i < lightCount(); ++i) {
        if (SpriteRenderer* s = lightObjs[static_cast<size_t>(i)]->spRend) {
            s->sprite = i % 2 == 0 ? sp1 : sp2;
        }
    }
    // The limit is drawn anew at each blink and is at least 10, so the blinking cannot end while
    // count is below 10.
    if (count < Random::Range(10, 30)) {
        StartRoutine(PlayAnimationWhenStationary(sp2, sp1));
    } else {
        StartRoutine(SymetricLightMovement(0));
    }
}

// Moves a single lit light around the ring, clearing the blink pattern as it passes. Past the last
// light it resets count and returns to blinking.
Routine FortuneWheel::SymetricLightMovement(int index) {
    if (index >= lightCount()) {
        count = 0;
        StartRoutine(PlayAnimationWhenStationary(dots[0], dots[1]));
        co_return;
    }
    Light(index, true);
    co_await Seconds(0.05);
    Light(index, false);
    co_await NextFrame();
    StartRoutine(SymetricLightMovement(index + 1));
}

// Plays on the first idle source; if all are busy the tick is dropped.
void FortuneWheel::PlayHitClip() {
    const FortuneWheelConfig* config = FortuneWheelConfig::Instance();
    for (AudioSource* source : audSource) {
        if (source && !source->isPlaying()) {
            if (config) {
                source->SetClip(config->tingSound);
            }
            source->Play();
            return;
        }
    }
}

void FortuneWheel::HitStart(SpriteRenderer*) {
    PlayHitClip();
}

// Losing focus stores the coins too, as a mobile system may end a background app without further
// notice.
void FortuneWheel::OnAppPause(bool paused) {
    if (paused) {
        StoreCoins();
    }
}

void FortuneWheel::OnAppFocus(bool focused) {
    if (!focused) {
        StoreCoins();
    }
}

void FortuneWheel::StoreCoins() {
    saved::Set(saved::Coins, _coins);
    Prefs::Save();
}

} // namespace gild::Vorantis
