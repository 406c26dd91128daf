#pragma once
// TownManager: the idle town, paid in credit ("Credit"). Up to four buildings are bought in
// a fixed order; each built one adds its rate to the wallet every second while the town is
// open, and the coins earned while the player was elsewhere are offered on the away panel
// when the town opens again.
//
// Scene start, in order: the wallet `c` ← "Credit" (1000 when nothing is stored yet) and
// its text; `whichpanel` ← "Panels" (0); every purchase panel and building hidden and each
// building's "LastCollectedTime" + i read (the engine clock when absent); the panel of the
// next building shown, and every built building with its "+n" label; the away coins
// computed (below); one income routine per built building; the total income shown
// ("N / sec", the rates of the built buildings, rounded).
//
// Away coins (one building or more): each built building adds its rate times the engine
// clock since its last collection (at most 86400 s a building). On the first computation
// of a run (`newSession` 0) the sum is a random 1000..1499 (one building), 5000..6999 (two)
// or 10000..11999 (three or four). Each building's collection time becomes now and is
// stored. A positive sum is offered on `awayPanel`; `CollectAwayCoins` adds it (whole
// credit) to the wallet.
//
// "LastCollectedTime" + i is the engine clock (seconds since the app started) when
// building i was last paid: at its purchase, at every second of income, at the away
// computation and when the town closes. So no second is paid twice, and the time away is
// the time since the player left. A reading stored in an earlier run comes from another
// clock and adds nothing: until the run's first computation (`newSession` 0) every
// reading is an earlier run's, and from then on every earning building's reading has been
// stamped by this run.
//
// Income routine of building i: every 1 s, the rate (whole credit) is added to `c`, shown
// and stored, the building stamped, and the "+n" label blinks (0.5 s shown, 0.5 s hidden).
//
// `Purchase(index)`: an index outside 0..3 does nothing; with `c` below the price panel 4
// replaces the building's panel; otherwise the price is paid and stored, "Panels" =
// index + 1, the building's collection time stored, its panel replaced by the next one,
// the effect shown, the total income updated, and 1 s later the building appears and
// starts earning (`ShowShop1`..`ShowShop4`).

#include "engine/Behaviour.h"

#include <array>
#include <cstdint>
#include <string>

namespace gild {

class AudioSource;
class Button;
class Node;
class Text;

class TownManager : public Behaviour {
public:
    // --- set in the scene --------------------------------------------------------------
    /// 0..3: the purchase panel of building 0..3; 4: shown when all four are built and when
    /// a building cannot be afforded.
    std::array<Node*, 5> panels{};
    std::array<Node*, 4> Shops{};               ///< the buildings
    std::array<Node*, 4> VFX{};                 ///< each building's build effect
    std::array<Text*, 4> coinsPerSecondTexts{}; ///< the "+n" label over each building
    std::array<float, 4> coinGenerationRates{}; ///< credit per second of each building
    /// Credit price of each building (the shipped town: 0, 250000, 1000000, 10000000).
    std::array<int32_t, 4> prices{0, 250000, 1000000, 10000000};
    Text* coinstxt = nullptr;
    Text* awayCoinsText = nullptr;
    Node* awayPanel = nullptr;
    Button* collectButton = nullptr;
    Text* totalCoinsPerSecondText = nullptr;
    AudioSource* buildsound = nullptr;
    AudioSource* bttnsound = nullptr;
    AudioSource* collectcoinssound = nullptr;

    // --- working values ----------------------------------------------------------------
    int32_t c = 0;      ///< the town's copy of the credit; stored at every change
    int whichpanel = 0; ///< buildings bought when the scene started ("Panels")
    std::array<float, 4> lastCollectedTime{};
    float coinGeneratedWhileAway = 0;
    float totalCoinsPerSecond = 0;

    /// 0 until the first away-coins computation or purchase of this run.
    static int newSession;

    void OnStart() override;
    /// Leaving the town stamps every earning building with the clock.
    void OnDestroy() override;

    // --- bound to controls and delayed calls -------------------------------------------
    /// The buy button of purchase panel `index` (0 to 3).
    void Purchase(int index);
    /// Takes the away coins offered on the away panel.
    void CollectAwayCoins();
    void ShowShop1() { StartShop(0); }
    void ShowShop2() { StartShop(1); }
    void ShowShop3() { StartShop(2); }
    void ShowShop4() { StartShop(3); }
    /// Shows building `index` and its label, and starts its income routine.
    void StartShop(int index);

    /// Display text of an amount: whole millions followed by "M" from 1000000 up
    /// (10000000 → "10M", 1999999 → "1M"); below that the whole number, plain digits.
    static std::string FormatCoins(float coins);

private:
    /// Stores the clock as building `index`'s last collection ("LastCollectedTime" + i).
    void Stamp(int index);
    void ComputeAwayCoins();
    void ShowTotal(int builtUpTo);
    void ShowWallet();
    void SetLabel(int index);
    void StoreCredit(int64_t change);
    Routine Income(int index);
    Routine Blink(int index);

    int earningUpTo_ = 0; ///< buildings 0 .. this - 1 are built or bought in this visit
};

} // namespace gild
