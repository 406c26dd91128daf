/*
 * Runs free spins as a chain of timed steps guarded by two states: spinning_ marks turning reels,
 * and the visibility of bttns tells whether a new spin may start. SpinControl starts the reels,
 * OnFrame waits for them to stop, and PatternCheck, MoreCoins1, MoreCoins2 and PanelOff then pay
 * and tidy up, each scheduling the next. Gold and gems are paid out spin by spin, while coins and
 * gems hold the visit's totals for the closing summary.
 */
#include "themedslots/ZombieMiniManager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/SavedKeys.h"
#include "shell/ZombieMiniBar.h"
#include "themedslots/Detector.h"
#include "themedslots/MiniGamePrizes.h"
#include "themedslots/MiniGameSummary.h"
#include "themedslots/SpriteMovingMini.h"

#include <charconv>
#include <string>

namespace gild {

int ZombieMiniManager::RandomValue = 60;
ZombieMiniManager* ZombieMiniManager::instance = nullptr;

namespace {
void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}
void Write(Text* t, const std::string& s) {
    if (t) {
        t->SetText(s);
    }
}
} // namespace

// The whole tag must parse: "7" gives 7, while "7a" stops short of the end and an empty tag fails
// outright, so both give 0.
int ZombieMiniManager::Digit(const std::string& tag) {
    int v = 0;
    const auto [end, ec] = std::from_chars(tag.data(), tag.data() + tag.size(), v);
    if (ec != std::errc() || end != tag.data() + tag.size()) {
        Log::Warn("Pattern game: the symbol tag \"{}\" is not a number; it scores 0.", tag);
        return 0;
    }
    return v;
}

void ZombieMiniManager::OnStart() {
    instance = this;
    coins = 0;
    // Drawn here for the first spin; OnFrame draws again after each stop for the next one.
    RandomValue = Random::Range(60, 80);
    Time::SetScale(1);
    freespins = Random::Range(3, 7);
    Write(spinstext, std::to_string(freespins));
    Write(GemsText, std::to_string(gems));
    ZombieMiniBar::miniloadvalue = 0;
    Write(leveltext,
          "LEVEL " + std::to_string(saved::Get(saved::Level, saved::Level.zombiePattern)));
    if (backscene == 2) {
        for (size_t k = 0; k < NeonImages.size(); ++k) {
            Show(NeonImages[k], k == 0);
        }
    }
}

void ZombieMiniManager::SpinControl() {
    // bttns stays hidden from spin() until PanelOff, so a press during the payout steps is refused
    // even though spinning_ is already false.
    if (spinning_ || freespins <= 0 || !bttns || !bttns->activeInHierarchy()) {
        return;
    }
    for (SpriteMovingMini* r : sp) {
        if (r) {
            r->Rotating();
        }
    }
    spin();
}

void ZombieMiniManager::spin() {
    spinning_ = true;
    --freespins;
    Show(bttns, false);
    Show(lines, false);
    NeonActive();
    Write(spinstext, std::to_string(freespins));
    if (audio && spinsound) {
        audio->PlayOneShot(spinsound);
    }
}

void ZombieMiniManager::OnFrame() {
    if (!spinning_) {
        return;
    }
    // All three entries must be set and stopped in the same frame check; a single missing or
    // moving reel keeps the spin open.
    for (SpriteMovingMini* r : sp) {
        if (!r || !r->IsStopped) {
            return;
        }
    }
    spinning_ = false;
    RandomValue = Random::Range(60, 80);
    sp[0]->IsStopped = false;
    Show(lines, true);
    CallLater(&ZombieMiniManager::PatternCheck, 0.5f);
    Time::SetScale(1);
    StartRoutine(BarFill());
}

Routine ZombieMiniManager::BarFill() {
    for (;;) {
        co_await Seconds(0.1f);
        if (bar) {
            bar->SetFillAmount(bar->fillAmount() + 0.025f);
        }
    }
}

Routine ZombieMiniManager::CoinsText() {
    for (;;) {
        Write(coinstext, FormatNumber(static_cast<int64_t>(coins), "N0"));
        co_await NextFrame();
    }
}

// Steps the lit lamp on by one and wraps, so 4 is followed by 0. It reschedules itself every 0.1 s
// until PatternCheck cancels it.
void ZombieMiniManager::NeonActive() {
    if (backscene != 2) {
        return;
    }
    Show(NeonImages[static_cast<size_t>(i)], false);
    i = (i + 1) % static_cast<int>(NeonImages.size());
    Show(NeonImages[static_cast<size_t>(i)], true);
    CallLater(&ZombieMiniManager::NeonActive, 0.1f);
}

void ZombieMiniManager::PatternCheck() {
    Show(bareffect, true);
    int prize = 0;
    if (scenename == 9 || scenename == 10) {
        d1 = detector[0] ? Digit(detector[0]->BlockName) : 0;
        d2 = detector[1] ? Digit(detector[1]->BlockName) : 0;
        d3 = detector[2] ? Digit(detector[2]->BlockName) : 0;
        // Digits 7, 2 and 9 pay 18 × 1000 = 18000.
        prize = (d1 + d2 + d3) * 1000;
    } else {
        prize = MiniGamePrizes::Draw();
    }
    lastPrize = prize;
    coins += prize;
    MiniGameSummary::PayGold(prize); // on disk as it is won
    Write(Winamounttext, "Win \n" + std::to_string(prize));
    Show(PopUp, true);
    // The next step comes whatever the prize, so the visit always goes on.
    CallLater(&ZombieMiniManager::MoreCoins1, 0.5f);
    if (coins > 0) {
        Show(Effects, true);
    }
    StartRoutine(CoinsText());
    if (audio && Winsound) {
        audio->PlayOneShot(Winsound);
    }
    // The chase must stop first, or its next step would move the light off the lamp chosen below.
    // Storing that lamp in i lets the next chase switch the right one off.
    CancelCall(&ZombieMiniManager::NeonActive);
    if (backscene == 2) {
        Show(NeonImages[static_cast<size_t>(i)], false);
        const int n = D ? Digit(D->BlockName) : 0;
        // Lamps 0 to 4; a 5 (or a digit outside the lamps) lights the first.
        i = (n >= 0 && n < static_cast<int>(NeonImages.size())) ? n : 0;
        Show(NeonImages[static_cast<size_t>(i)], true);
    }
}

void ZombieMiniManager::MoreCoins1() {
    Restart(MoreCoinseffect);
    CallLater(&ZombieMiniManager::MoreCoins2, 1.0f);
}

void ZombieMiniManager::MoreCoins2() {
    Restart(MoreCoinseffect2);
    Show(GemsEffect, true);
    const int wonGems = MiniGamePrizes::DrawGems();
    gems += wonGems;
    MiniGameSummary::PayGems(wonGems);
    Write(GemsText, std::to_string(gems));
    // After the last spin the bar is not emptied and these two effects stay on.
    if (freespins > 0) {
        if (bar) {
            bar->SetFillAmount(0);
        }
        Show(Effects, false);
        Show(MoreCoinseffect, false);
    }
    CallLater(&ZombieMiniManager::PanelOff, 2.0f);
}

void ZombieMiniManager::PanelOff() {
    Show(bareffect, false);
    Show(MoreCoinseffect2, false);
    Show(GemsEffect, false);
    Show(PopUp, false);
    CancelCalls();
    Write(Winamounttext, "");
    if (freespins > 0) {
        Show(bttns, true);
        return;
    }
    Log::Info("Pattern game over: {} gold and {} gems", coins, gems);
    // Copied so the callback holds a plain number and needs nothing from this manager when it
    // runs.
    const int back = backscene;
    if (summary) {
        summary->Finish(coins, gems, [back] { Scenes::Load(back); });
    } else {
        Scenes::Load(back);
    }
}

// Off and then on, so a node that was left active is activated afresh.
void ZombieMiniManager::Restart(Node* n) {
    if (n) {
        n->SetActive(false);
        n->SetActive(true);
    }
}

void ZombieMiniManager::OnDestroy() {
    // A newer manager may already have stored itself here; its pointer must survive this one's
    // end.
    if (instance == this) {
        instance = nullptr;
    }
}

} // namespace gild
