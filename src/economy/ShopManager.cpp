/*
 * Runs the coin shop's balances, pack buttons and way back. OnStart copies the saved gold, gems
 * and level to the screen; AddGold and AddGems add a pack to the saved balance and put the new
 * total in `coins` or `gems`. OnFrame writes those two fields to their labels each frame, so a
 * changed balance needs no refresh call, and it hides the "added" notes whose time is up.
 */
#include "economy/ShopManager.h"

#include "economy/EconomyUi.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "shell/SavedKeys.h"

#include <string>

namespace gild {

void ShopManager::OnStart() {
    coins = saved::Get(saved::NewAllGold, saved::NewAllGold.coinShop);
    gems = saved::Get(saved::Gems, 0);
    if (Sounds) {
        Sounds->SetActive(saved::SoundOn());
    }
    if (leveltext) {
        leveltext->SetText("LEVEL " +
                           std::to_string(saved::Get(saved::Level, saved::Level.coinShop)));
    }
}

void ShopManager::OnFrame() {
    if (coinstext) {
        coinstext->SetText(FormatNumber(coins, "#,##0"));
    }
    if (Gemstext) {
        Gemstext->SetText(FormatNumber(gems, "#,##0"));
    }
    for (auto& [note, until] : shownUntil_) {
        if (note && Time::Now() >= until) {
            note->SetActive(false);
            note = nullptr;
        }
    }
}

void ShopManager::ShowAdded(Text* label, const std::string& note) {
    if (!label) {
        return;
    }
    label->SetText(note);
    // The label's parent is what gets shown and later hidden, so a label must sit under a backing
    // node.
    Node* backing = label->node().parent();
    backing->SetActive(true);
    for (auto& [shown, until] : shownUntil_) {
        if (shown == backing || shown == nullptr) {
            shown = backing;
            until = Time::Now() + kAddedShownFor;
            return;
        }
    }
}

void ShopManager::PlaySelect() {
    economy_ui::Play(Selectsound);
}

void ShopManager::AddGold(int index) {
    // The index is checked against goldPacks alone, so goldAdded needs an entry for each pack.
    if (index < 0 || index >= static_cast<int>(goldPacks.size())) {
        return;
    }
    PlaySelect();
    // Read before the addition so that the note shows what the saved balance gained: 2,000 before
    // and 3,500 after gives "+1,500 gold".
    const int64_t before = saved::Get(saved::NewAllGold, saved::NewAllGold.coinShop);
    coins = saved::AddTo(saved::NewAllGold, saved::NewAllGold.coinShop, goldPacks[index]);
    Log::Info("coin shop: gold pack {} added {} gold", index + 1, goldPacks[index]);
    ShowAdded(goldAdded[static_cast<size_t>(index)],
              "+" + FormatNumber(coins - before, "#,##0") + " gold");
}

void ShopManager::AddGems(int index) {
    if (index < 0 || index >= static_cast<int>(gemPacks.size())) {
        return;
    }
    PlaySelect();
    const int64_t before = saved::Get(saved::Gems, 0);
    gems = saved::AddTo(saved::Gems, 0, gemPacks[index]);
    Log::Info("coin shop: gem pack {} added {} gems", index + 1, gemPacks[index]);
    ShowAdded(gemsAdded[static_cast<size_t>(index)],
              "+" + FormatNumber(gems - before, "#,##0") + " gems");
}

void ShopManager::lastsceneload() {
    // lastscene and LastScene are separate saved entries whose names differ only in case; mixing
    // them up can send the player back to the wrong scene.
    const int scene = slotSide ? saved::Get(saved::lastscene, saved::lastscene.backAction)
                               : saved::Get(saved::LastScene, saved::LastScene.coinShop);
    if (!Scenes::Load(scene)) {
        // A stored scene the game does not have (an older or damaged store): home instead.
        Log::Error("coin shop: no scene {} to go back to; opening home", scene);
        Scenes::Load(1);
    }
}

} // namespace gild
