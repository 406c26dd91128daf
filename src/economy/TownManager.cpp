/*
 * Runs the idle town on the engine clock and keeps its progress in saved values. OnStart loads the
 * wallet, the count of buildings bought and their collection times, settles the time away, then
 * starts one endless income routine per building. Credit changes go through StoreCredit, which
 * leaves the text alone, so its callers follow it with ShowWallet. Purchases, payments, the away
 * computation and closing all stamp the collection times, which is how income paid by a routine is
 * kept out of the next away sum.
 */
#include "economy/TownManager.h"

#include "economy/EconomyUi.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "platform/Wallet.h"
#include "shell/SavedKeys.h"

#include <algorithm>
#include <cmath>

namespace gild {

int TownManager::newSession = 0;

namespace {

constexpr float kMostSecondsAway = 86400; // one day of income per building at most

void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}

} // namespace

std::string TownManager::FormatCoins(float coins) {
    if (coins >= 1000000.0f) {
        return std::to_string(static_cast<int64_t>(std::floor(coins / 1000000.0f))) + "M";
    }
    return std::to_string(static_cast<int64_t>(std::floor(coins)));
}

void TownManager::OnStart() {
    c = saved::Get(saved::Credit, saved::Credit.town);
    ShowWallet();
    // The clamp keeps the saved count usable as an index: 4 is still valid for `panels`, and loops
    // that stop below it stay inside the four-element arrays.
    whichpanel = std::clamp(saved::Get(saved::Panels, 0), 0, 4);
    const float now = static_cast<float>(Time::Now());
    for (int i = 0; i < 4; ++i) {
        Show(panels[i], false);
        Show(Shops[i], false);
        lastCollectedTime[i] = saved::Get(saved::LastCollectedTime, i, now);
        if (coinsPerSecondTexts[i]) {
            Show(&coinsPerSecondTexts[i]->node(), false);
        }
    }
    Show(panels[whichpanel], true);
    for (int i = 0; i < whichpanel; ++i) {
        Show(Shops[i], true);
        SetLabel(i);
        if (coinsPerSecondTexts[i]) {
            Show(&coinsPerSecondTexts[i]->node(), true);
        }
    }
    // Until this line the count is 0, so a town destroyed before its start stamps nothing in
    // OnDestroy.
    earningUpTo_ = whichpanel;
    ComputeAwayCoins();
    for (int i = 0; i < whichpanel; ++i) {
        StartRoutine(Income(i));
    }
    ShowTotal(whichpanel - 1);
}

void TownManager::OnDestroy() {
    // Leaving the town: every building's time until now has been paid (or was less than
    // its next whole second), so the time away starts here.
    for (int i = 0; i < earningUpTo_; ++i) {
        Stamp(i);
    }
}

void TownManager::Stamp(int index) {
    lastCollectedTime[index] = static_cast<float>(Time::Now());
    saved::Set(saved::LastCollectedTime, index, lastCollectedTime[index]);
}

void TownManager::ComputeAwayCoins() {
    if (whichpanel < 1) {
        return;
    }
    const float now = static_cast<float>(Time::Now());
    // Until this run has stamped them, the readings are an earlier run's: their clock
    // started with another process, so they say nothing about the time away.
    const bool readingsOfThisRun = newSession != 0;
    // With rates 5 and 20 and 60 s since both stamps, the sum is 60 * 5 + 60 * 20 = 1500. The flag
    // is taken before the loop because the first building sets `newSession` to 1; testing that
    // directly would make the second building count an earlier run's reading.
    for (int i = 0; i < whichpanel; ++i) {
        const float elapsed = now - lastCollectedTime[i];
        if (readingsOfThisRun && elapsed > 0) {
            coinGeneratedWhileAway += std::min(elapsed, kMostSecondsAway) * coinGenerationRates[i];
        }
        if (newSession == 0) {
            newSession = 1;
            coinGeneratedWhileAway = whichpanel == 1 ? static_cast<float>(Random::Range(1000, 1500))
                                     : whichpanel == 2
                                         ? static_cast<float>(Random::Range(5000, 7000))
                                         : static_cast<float>(Random::Range(10000, 12000));
        }
        Stamp(i);
    }
    if (coinGeneratedWhileAway > 0) {
        if (awayCoinsText) {
            awayCoinsText->SetText(FormatCoins(coinGeneratedWhileAway));
        }
        Show(awayPanel, true);
        if (collectButton) {
            collectButton->onClick.AddListener(this, [this] { CollectAwayCoins(); });
        }
    }
}

void TownManager::CollectAwayCoins() {
    if (coinGeneratedWhileAway <= 0) {
        return; // taken already: a second press pays nothing
    }
    StoreCredit(static_cast<int64_t>(coinGeneratedWhileAway));
    Log::Info("town: collected {} away coins", static_cast<int64_t>(coinGeneratedWhileAway));
    coinGeneratedWhileAway = 0;
    ShowWallet();
    Show(awayPanel, false);
    economy_ui::Play(collectcoinssound);
}

void TownManager::Purchase(int index) {
    if (index < 0 || index > 3) {
        return;
    }
    economy_ui::Play(bttnsound);
    if (c < prices[index]) {
        Show(panels[4], true);
        Show(panels[index], false);
        return;
    }
    // With no building yet, ComputeAwayCoins returns before setting this. Without it here,
    // reopening the town after a first purchase would draw the random sum instead of measuring the
    // time away.
    newSession = 1;
    Show(panels[index], false);
    Show(panels[index + 1], true);
    StoreCredit(-static_cast<int64_t>(prices[index]));
    economy_ui::Play(buildsound);
    Show(VFX[index], true);
    ShowWallet();
    saved::Set(saved::Panels, index + 1);
    Stamp(index);
    // Counting the building now, before it appears, makes OnDestroy stamp it even if the town
    // closes within the next second.
    earningUpTo_ = std::max(earningUpTo_, index + 1);
    SetLabel(index);
    ShowTotal(index);
    // CallLater's member form takes an operation without arguments, so the index picks one of
    // four. If the town closes first, "Panels" is already stored and the next OnStart shows the
    // building.
    void (TownManager::*const show[4])() = {&TownManager::ShowShop1, &TownManager::ShowShop2,
                                            &TownManager::ShowShop3, &TownManager::ShowShop4};
    CallLater(show[index], 1.0f);
}

// Each call starts another endless Income routine, so call it once per building: a second call
// would double that building's pay.
void TownManager::StartShop(int index) {
    if (index < 0 || index > 3) {
        return;
    }
    Show(Shops[index], true);
    if (coinsPerSecondTexts[index]) {
        Show(&coinsPerSecondTexts[index]->node(), true);
    }
    StartRoutine(Income(index));
}

// Waits before it pays, so the first credit comes a full second after the start. The rate is cut
// to whole credit at each payment: 2.5 pays 2. The loop has no exit of its own and ends with the
// node's deactivation or destruction.
Routine TownManager::Income(int index) {
    for (;;) {
        co_await Seconds(1.0f);
        StoreCredit(static_cast<int64_t>(coinGenerationRates[index]));
        Stamp(index); // this second is paid: it never counts as time away
        ShowWallet();
        SetLabel(index);
        // Started, not awaited: Blink lasts a second itself, and awaiting it would stretch the
        // payment period to two.
        StartRoutine(Blink(index));
    }
}

Routine TownManager::Blink(int index) {
    Node* label = coinsPerSecondTexts[index] ? &coinsPerSecondTexts[index]->node() : nullptr;
    Show(label, true);
    co_await Seconds(0.5f);
    Show(label, false);
    co_await Seconds(0.5f);
}

void TownManager::ShowTotal(int builtUpTo) {
    totalCoinsPerSecond = 0;
    for (int i = 0; i <= builtUpTo && i < 4; ++i) {
        totalCoinsPerSecond += coinGenerationRates[i];
    }
    if (totalCoinsPerSecondText) {
        totalCoinsPerSecondText->SetText(
            std::to_string(static_cast<int64_t>(std::lround(totalCoinsPerSecond))) + " / sec");
    }
}

void TownManager::ShowWallet() {
    if (coinstxt) {
        coinstxt->SetText(FormatCoins(static_cast<float>(c)));
    }
}

void TownManager::SetLabel(int index) {
    if (coinsPerSecondTexts[index]) {
        coinsPerSecondTexts[index]->SetText(
            "+" + std::to_string(static_cast<int64_t>(std::floor(coinGenerationRates[index]))));
    }
}

void TownManager::StoreCredit(int64_t change) {
    c = Wallet::Add(c, change);
    saved::Set(saved::Credit, c);
}

} // namespace gild
