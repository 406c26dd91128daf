/*
 * Drives the colour wheel from bet to rest. Reset takes the bet through round_, starts the turn,
 * hides the controls and clears NeedleCollider::onetime. OnPhysicsStep then speeds the wheel up,
 * slows it down and raises spinnerstopped, which lets the needle settle the round. Closing the
 * result screen sets reset, and the next step brings the bet panel back.
 */
#include "casino/Spinner.h"

#include "casino/CasinoWallet.h"
#include "casino/GameManager.h"
#include "casino/HeadTailAnimScript.h"
#include "casino/NeedleCollider.h"
#include "casino/SoundManager.h"
#include "casino/WheelLayout.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace gild {

std::string Spinner::ColorSelected;
int Spinner::reset = 0;
int Spinner::spinnerstopped = 0;

namespace {
constexpr float kTopSpeed = 20.0f;
constexpr float kSpeedUp = 0.1f;
constexpr float kLeastReducer = 0.01f;
constexpr float kMostReducer = 0.5f;

InputField* noField = nullptr;
} // namespace

BetField Spinner::Bet() {
    // BetField is given the field pointer by reference, so both branches must be variables;
    // noField stands in as a null field when no hub exists.
    InputField*& field = GameManager::instance ? GameManager::instance->inputField : noField;
    return BetField(BetRules::ForGame(1), field, CoinsSelected);
}

void Spinner::OnWake() {
    // The wheel rests where the last visitor left it: any angle.
    SetAngle(Random::Range(0.0f, 360.0f));
    // The panel opens on the colour chosen on an earlier visit; the next choice hides it.
    if (!ColorSelected.empty()) {
        PreColor = ColorSelected;
    }
}

void Spinner::SetAngle(float degrees) {
    // fmod keeps the sign, so -30 needs the added turn to become 330, while 725 becomes 5.
    angle_ = std::fmod(degrees, 360.0f);
    if (angle_ < 0) {
        angle_ += 360.0f;
    }
    node().SetLocalAngle(angle_);
}

void Spinner::Selectcolor() {
    if (!resting()) {
        return;
    }
    if (ColorSelectionPanel) {
        ColorSelectionPanel->SetActive(true);
    }
    if (BetSelectionPanel) {
        BetSelectionPanel->SetActive(false);
    }
}

void Spinner::ShowSelectedColor(const std::string& tempStr) {
    if (!resting()) {
        return;
    }
    ColorSelected = tempStr;
    if (HeadTailAnimScript* banner = HeadTailAnimScript::instance) {
        if (banner->headTailAnimTxt) {
            banner->headTailAnimTxt->SetText(tempStr + " Color Selected");
        }
        banner->PlayHeadTailAnimation();
    }
    if (ColorSelectionPanel) {
        ColorSelectionPanel->SetActive(false);
    }
    if (BetSelectionPanel) {
        BetSelectionPanel->SetActive(true);
    }
    if (Colorshowpanel) {
        // Hiding comes before showing: when the same colour is chosen twice both names find one
        // node, and the other order would leave it hidden.
        if (Node* pre = Colorshowpanel->Find(PreColor)) {
            pre->SetActive(false);
        }
        if (Node* none = Colorshowpanel->Find("None")) {
            none->SetActive(false);
        }
        if (Node* now = Colorshowpanel->Find(tempStr)) {
            now->SetActive(true);
        }
    }
    PreColor = tempStr;
}

void Spinner::SpinFunc() {
    Reset();
}

bool Spinner::Reset() {
    GameManager* hub = GameManager::instance;
    if (!resting() || !hub) {
        return false;
    }
    if (const int balance = CasinoWallet::Balance(); balance < 0) {
        // A balance of -250 gets 250 added and starts from 0. The cast comes before the minus
        // because the lowest int has no positive counterpart.
        CasinoWallet::Add(-static_cast<int64_t>(balance));
    }
    // Nothing has changed on screen yet, so a refused bet leaves the wheel and its controls as
    // they are.
    if (!round_.Start(Bet(), CoinsSelected)) {
        return false;
    }
    StartTurning();
    if (BetSelectionPanel) {
        BetSelectionPanel->SetActive(false);
    }
    for (Node* nav : {hub->dicesbttn, hub->slotbttns, hub->CoinsGameBttns}) {
        if (nav) {
            nav->SetActive(false);
        }
    }
    NeedleCollider::onetime = 0;
    hub->Game1Spin();
    if (SoundManager::instance) {
        SoundManager::instance->Game1WheelSound();
    }
    return true;
}

void Spinner::AutoBet() {
    if (!resting()) {
        return;
    }
    Bet().Quick(BetRules::ForGame(1).quickBet, [this] { return Reset(); });
}

void Spinner::StartTurning() {
    multiplier = 1;
    // The slowdown per step is drawn anew for each spin and decides where the wheel stops: from
    // 20, a reducer of 0.5 takes about 40 steps and 0.01 about 2000.
    reducer = Random::Range(kLeastReducer, kMostReducer);
    round1 = false;
    isStoped = false;
    turning_ = true;
}

void Spinner::OnPhysicsStep() {
    if (multiplier > 0) {
        SetAngle(angle_ - multiplier); // clockwise
    } else {
        isStoped = true;
        // This branch runs on every step at rest; turning_ makes it report the stop once per spin.
        if (turning_) {
            turning_ = false;
            spinnerstopped = 1;
        }
    }
    if (multiplier < kTopSpeed && !round1) {
        multiplier += kSpeedUp;
    } else {
        // Latched, or the wheel would speed up again as soon as it fell below top speed.
        round1 = true;
        if (multiplier > 0) {
            multiplier -= reducer;
        }
    }
    if (reset == 1) {
        reset = 0;
        if (BetSelectionPanel) {
            BetSelectionPanel->SetActive(true);
        }
    }
}

} // namespace gild
