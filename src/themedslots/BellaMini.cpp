/*
 * Runs a timed mini game that polls class-wide fields each frame for a matching pair or a win
 * flag. A win stops the clock and starts a chain of delayed calls, Win, MoreCoins1, MoreCoins2 and
 * again, which pays coins, then gems, then leaves the scene. Running out of time leaves by a
 * separate path, and left_ marks that either exit has begun.
 */
#include "themedslots/BellaMini.h"

#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "shell/NewMenuManager.h"
#include "shell/SavedKeys.h"
#include "shell/ZombieMiniBar.h"
#include "themedslots/MiniGamePrizes.h"
#include "themedslots/MiniGameSummary.h"

#include <string>

namespace gild {

int BellaMini::whichcard = 0;
int BellaMini::previouscard = 0;
int BellaMini::streak = 0;
float BellaMini::timer = 30;
int BellaMini::alicewin = 0;
int BellaMini::audioplay = 0;
int BellaMini::villan = 0;
BellaMini* BellaMini::instance = nullptr;

namespace {
void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}
// Switching off first makes an already active node go through activation again.
void Restart(Node* n) {
    if (n) {
        n->SetActive(false);
        n->SetActive(true);
    }
}
} // namespace

void BellaMini::OnStart() {
    instance = this;
    // Static fields outlive a scene load, so values from the last visit are cleared here.
    villan = 0;
    streak = 0;
    alicewin = 0;
    timer = thissceneno == 15 ? 15.0f : 30.0f;
    if (GemsText) {
        GemsText->SetText(std::to_string(gems));
    }
    ZombieMiniBar::miniloadvalue = 0;
    // The visit ends at the start of the game, not back on a slot: home must not open on
    // its slot menu as after leaving a slot machine.
    NewMenuManager::fromslot = 0;
    if (leveltext) {
        leveltext->SetText("LEVEL " +
                           std::to_string(saved::Get(saved::Level, saved::Level.bonusMiniGames)));
    }
    if (!saved::SoundOn()) {
        Show(Sounds, false);
    }
    for (auto& variants : Pairs) {
        if (variants.empty()) {
            continue;
        }
        // One variant per group stays visible: with three variants and a pick of 1, only the
        // middle one is shown.
        const int pick = Random::Range(0, static_cast<int>(variants.size()));
        for (size_t k = 0; k < variants.size(); ++k) {
            Show(variants[k], static_cast<int>(k) == pick);
        }
    }
}

void BellaMini::OnFrame() {
    if (left_) {
        return;
    }
    if (timer < 0) {
        timer = 0;
        Show(red, true);
        // Set before Finish, so later frames return early and cannot request the exit again.
        left_ = true;
        const std::string next = thissceneno == 12 ? "BellNAntonie" : "Alice";
        if (summary) {
            summary->Finish(coins, gems, [next] { Scenes::Load(next); });
        } else {
            Scenes::Load(next);
        }
        return;
    }
    if (!won_) {
        timer -= Time::Delta();
    }
    if (timertext) {
        // The timer can dip below zero for one frame before the expiry branch sees it, so the text
        // is held at 0.
        timertext->SetText(FormatNumber(timer < 0 ? 0.0f : timer, "0"));
    }
    // Cards 1 and 2 match in either order. Clearing whichcard makes the test fail next frame, so
    // one match schedules Win once.
    if ((whichcard == 1 && previouscard == 2) || (whichcard == 2 && previouscard == 1)) {
        won_ = true;
        CallLater(&BellaMini::Win, 1.0f);
        whichcard = 0;
    }
    if (alicewin == 1) {
        won_ = true;
        CallLater(&BellaMini::Win, 1.0f);
        alicewin = 0;
        Play(extrasound);
    }
    if (audioplay == 1 && thissceneno == 15) {
        Play(losesound);
        audioplay = 0;
    }
}

void BellaMini::Win() {
    Show(popup, true);
    coins = thissceneno == 15 ? 120000 : 20000;
    MiniGameSummary::PayGold(coins); // on disk as it is won
    if (Winamounttext) {
        Winamounttext->SetText("Win \n" + std::to_string(coins));
    }
    Show(Effects, true);
    StartRoutine(CoinsText());
    CallLater(&BellaMini::MoreCoins1, 0.5f);
    Play(winningsound);
}

Routine BellaMini::CoinsText() {
    for (;;) {
        if (coinstext) {
            coinstext->SetText(FormatNumber(static_cast<int64_t>(coins), "N0"));
        }
        co_await NextFrame();
    }
}

void BellaMini::MoreCoins1() {
    Restart(Effects1);
    CallLater(&BellaMini::MoreCoins2, 1.0f);
}

void BellaMini::MoreCoins2() {
    Restart(Effects2);
    Restart(GemsEffect);
    // The new draw is kept apart from the running total: with 3 gems held and 2 drawn, the text
    // shows 5 but only 2 are paid.
    const int wonGems = MiniGamePrizes::DrawGems();
    gems += wonGems;
    MiniGameSummary::PayGems(wonGems);
    if (GemsText) {
        GemsText->SetText(std::to_string(gems));
    }
    CallLater(&BellaMini::again, 2.0f);
}

void BellaMini::again() {
    // -1 matches neither card of the pair test.
    whichcard = -1;
    previouscard = -1;
    streak = 0;
    left_ = true;
    const bool bella = thissceneno == 12;
    // The flag is captured by value, so the callback does not need this component when it runs.
    const auto next = [bella] {
        if (bella) {
            Scenes::Load("Bella Mini");
        } else {
            Scenes::Load(0);
        }
    };
    if (summary) {
        summary->Finish(coins, gems, next);
    } else {
        next();
    }
}

void BellaMini::Play(const AudioClipPtr& clip) {
    if (audio && clip && audio->isActiveAndEnabled()) {
        audio->PlayOneShot(clip);
    }
}

} // namespace gild
