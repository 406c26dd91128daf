#pragma once
// ShopManager: the coin shop. Its buttons add packs of play money to the wallets at once:
// six packs of gold ("NewAllGold") and three of gems ("Gems"); nothing is ever paid. The
// back button (and the back key) returns to the scene the shop was opened from.
//
// When the scene starts: `coins` ← "NewAllGold" (100000 when nothing is stored yet),
// `gems` ← "Gems" (0); the shop's sounds are hidden unless "sound" is 1; the level label
// reads "LEVEL " + "Level" (0). Every frame both balances are shown as plain digits.
//
// The pack amounts are content (content/economy.json, EconomyContent); the shipped
// packs are 50000, 100000, 200000, 500000, 3000000 and 9000000 gold, 50, 200 and 1000
// gems. Each pack goes through the saturating wallet and is stored at once, and its card
// shows what reached the wallet ("+100,000 gold") for `kAddedShownFor` seconds.

#include "engine/Behaviour.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace gild {

class AudioSource;
class Node;
class Text;

class ShopManager : public Behaviour {
public:
    // --- set in the scene --------------------------------------------------------------
    Text* coinstext = nullptr;
    Text* Gemstext = nullptr;
    Text* leveltext = nullptr;
    AudioSource* Selectsound = nullptr; ///< played by every pack
    Node* Sounds = nullptr;             ///< the shop's sounds, hidden while "sound" is 0
    /// Where the back button goes: false (scene 11) reads "LastScene" (0 = launch, from
    /// the main menu; 1 = home, from the casino hub); true (the slot side's shop, scene 5)
    /// reads "lastscene" (default 1, the home scene).
    bool slotSide = false;
    /// The amounts of the six gold packs and the three gem packs.
    std::array<int32_t, 6> goldPacks{};
    std::array<int32_t, 3> gemPacks{};
    /// Each pack's "+n" note over its card (hidden until the pack is taken).
    std::array<Text*, 6> goldAdded{};
    std::array<Text*, 3> gemsAdded{};
    static constexpr float kAddedShownFor = 1.5f;

    // --- working values ----------------------------------------------------------------
    int32_t coins = 0;
    int32_t gems = 0;

    void OnStart() override;
    void OnFrame() override;

    // --- bound to the buttons ----------------------------------------------------------
    void Coinpack_1() { AddGold(0); }
    void Coinpack_2() { AddGold(1); }
    void Coinpack_3() { AddGold(2); }
    void Coinpack_4() { AddGold(3); }
    void Coinpack_5() { AddGold(4); }
    void Coinpack_6() { AddGold(5); }
    void GemsPack_1() { AddGems(0); }
    void GemsPack_2() { AddGems(1); }
    void GemsPack_3() { AddGems(2); }
    /// Back to the scene the shop was opened from.
    void lastsceneload();

    /// Gold pack `index` (0 to 5) / gem pack `index` (0 to 2); other indices do nothing.
    void AddGold(int index);
    void AddGems(int index);

private:
    void PlaySelect();
    /// Shows `note` on `label`'s card until `kAddedShownFor` seconds from now.
    void ShowAdded(Text* label, const std::string& note);
    std::array<std::pair<Node*, double>, 9> shownUntil_{}; ///< notes on show, hidden after
};

} // namespace gild
