/*
 * Plays one visit as a chain of timed steps, with Tap starting a round and again ending it. The
 * fields carry the state between steps: r is the piñata on show, spins the taps left, coins and
 * gems the running totals. Each prize is paid when drawn, so the totals only feed the texts and
 * the closing summary. Hiding bttn keeps a second round from overlapping the first.
 */
#include "themedslots/pinatascript.h"

#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "shell/NewMenuManager.h"
#include "shell/SavedKeys.h"
#include "shell/ZombieMiniBar.h"
#include "themedslots/MiniGamePrizes.h"
#include "themedslots/MiniGameSummary.h"

#include <string>

namespace gild {

namespace {
void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}
// Switching off first matters from the second round on: these nodes are left active, and
// SetActive(true) alone would then change nothing.
void Restart(Node* n) {
    if (n) {
        n->SetActive(false);
        n->SetActive(true);
    }
}
void Write(Text* t, const std::string& s) {
    if (t) {
        t->SetText(s);
    }
}
} // namespace

void pinatascript::OnStart() {
    // The upper bound is exclusive, so this gives 3 to 6, and the draw for r below gives 0 to 3,
    // an index into the four Pinatas.
    spins = Random::Range(3, 7);
    Write(SpinsText, std::to_string(spins));
    r = Random::Range(0, 4);
    for (size_t k = 0; k < Pinatas.size(); ++k) {
        Show(Pinatas[k], static_cast<int>(k) == r);
    }
    Write(GemsText, std::to_string(gems));
    ZombieMiniBar::miniloadvalue = 0;
    // The visit ends at the start of the game, not back on a slot: home must not open on
    // its slot menu as after leaving a slot machine.
    NewMenuManager::fromslot = 0;
    Write(leveltext,
          "LEVEL " + std::to_string(saved::Get(saved::Level, saved::Level.bonusMiniGames)));
    if (!saved::SoundOn()) {
        Show(Sounds, false);
    }
}

void pinatascript::Tap() {
    if (!bttn || !bttn->activeInHierarchy() || spins <= 0) {
        return;
    }
    lastPrize = MiniGamePrizes::Draw();
    coins += lastPrize;
    MiniGameSummary::PayGold(lastPrize); // on disk as it is won
    Write(Winamounttext, "Win \n" + std::to_string(lastPrize));
    --spins;
    Write(SpinsText, std::to_string(spins));
    Show(bttn, false);
    Show(Pinatas[static_cast<size_t>(r)], false);
    Show(rope, false);
    Show(Effects, true);
    // CoinsText loops without end, so the handle is kept for again to stop it.
    coinsText_ = StartRoutine(CoinsText());
    CallLater(&pinatascript::MoreCoins1, 0.5f);
    if (audio && winningsound && audio->isActiveAndEnabled()) {
        audio->PlayOneShot(winningsound);
    }
}

Routine pinatascript::CoinsText() {
    for (;;) {
        Write(coinstext, FormatNumber(static_cast<int64_t>(coins), "N0"));
        co_await NextFrame();
    }
}

void pinatascript::MoreCoins1() {
    Restart(Effects1);
    CallLater(&pinatascript::MoreCoins2, 1.0f);
}

void pinatascript::MoreCoins2() {
    Restart(Effects2);
    Restart(GemsEffect);
    const int wonGems = MiniGamePrizes::DrawGems();
    gems += wonGems;
    MiniGameSummary::PayGems(wonGems);
    Write(GemsText, std::to_string(gems));
    CallLater(&pinatascript::again, 2.0f);
}

void pinatascript::again() {
    StopRoutine(coinsText_);
    // Written once more because the routine may have stopped before showing the last total.
    Write(coinstext, FormatNumber(static_cast<int64_t>(coins), "N0"));
    CancelCalls();
    if (spins <= 0) {
        Show(bttn, false);
        if (summary) {
            summary->Finish(coins, gems, [] { Scenes::Load(0); });
        } else {
            Scenes::Load(0);
        }
        return;
    }
    Show(bttn, true);
    // Wraps round the four piñatas: from 3 the next is 0.
    r = (r + 1) % 4;
    Show(Pinatas[static_cast<size_t>(r)], true);
    Show(rope, true);
    Show(Effects, false);
    Write(Winamounttext, "");
}

} // namespace gild
