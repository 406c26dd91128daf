/*
 * Offers six credit packs and adds the chosen one to the player's balance. OnWake fills the offers
 * and writes their labels onto the toggles, paired by index. ItemSelected remembers the choice in
 * Selected, and OnButtonBuy credits that offer's total and closes the shop.
 */
#include "slotkit/UISGShop.h"

#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "slotkit/KitDialog.h"
#include "slotkit/SceneSlotGame.h"
#include "slotkit/VexaAudioManager.h"
#include "slotkit/VexaSetting.h"

namespace Vexa {

namespace {

constexpr const char* kFree = "Free";

void SetChildText(gild::Node& parent, const char* name, const std::string& text) {
    if (gild::Node* n = parent.Find(name)) {
        if (auto* t = n->Get<gild::Text>()) {
            t->SetText(text);
        }
    }
}

} // namespace

// The bonus is a percentage on top of coin, and the fraction is dropped: 50 with 15 % gives 50 x
// 115 / 100 = 57.5, stored as 57.
ShopItemDef::ShopItemDef(std::string name, int32_t coin, int32_t bonus, std::string price)
    : name(std::move(name)), coin(coin), bonus(bonus),
      total(static_cast<int32_t>(static_cast<float>(coin) * static_cast<float>(bonus + 100) /
                                 100.0f)),
      price(std::move(price)) {}

UISGShop* UISGShop::instance = nullptr;

void UISGShop::OnWake() {
    instance = this;
    node().SetActive(false);
    ItemList = {
        // Free practice credit: no offer has a price, whatever its label once said.
        {"shopitem0", 100, 30, kFree}, {"shopitem0", 65, 20, kFree}, {"shopitem0", 50, 15, kFree},
        {"shopitem0", 35, 10, kFree},  {"shopitem0", 25, 5, kFree},  {"shopitem0", 15, 2, kFree},
    };
    // Stops at the shorter list, so a scene with fewer toggles than offers is fine.
    for (size_t i = 0; i < Toggles.size() && i < ItemList.size(); ++i) {
        gild::Node& t = Toggles[i]->node();
        const ShopItemDef& item = ItemList[i];
        SetChildText(t, "LabelGold", gild::FormatNumber(item.coin, "##0,0"));
        SetChildText(t, "LabelBonus", std::to_string(item.bonus) + " % Bonus");
        SetChildText(t, "LabelTotal", gild::FormatNumber(item.total, "##0,0"));
        SetChildText(t, "LabelPrice", item.price);
    }
}

void UISGShop::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void UISGShop::Show() {
    UISGShop* shop = instance;
    if (!shop) {
        return;
    }
    // Each opening starts with no choice, so Buy cannot reuse the one from last time.
    shop->Selected = -1;
    for (gild::Toggle* t : shop->Toggles) {
        t->SetIsOn(false, false);
    }
    KitDialogShow(*shop, shop->Dialog);
}

void UISGShop::ItemSelected(int32_t i) {
    if (SceneSlotGame::uiState == 0) {
        return;
    }
    VexaAudioManager::SoundPlay(0);
    // Only a toggle that is on sets the choice; a call for one that is off leaves Selected as it
    // was.
    if (i >= 0 && static_cast<size_t>(i) < Toggles.size() &&
        Toggles[static_cast<size_t>(i)]->isOn()) {
        Selected = i;
    }
}

void UISGShop::OnButtonBuy() {
    VexaAudioManager::SoundPlay(0);
    // With nothing chosen the shop stays open and no balance changes.
    if (Selected < 0 || static_cast<size_t>(Selected) >= ItemList.size()) {
        return;
    }
    const auto total = static_cast<float>(ItemList[static_cast<size_t>(Selected)].total);
    VexaSetting::Gold.ChangeDelta(total);
    VexaSetting::Save();
    // The machine on screen is told the same amount, so that its balance follows; without one,
    // only the kit balance grows.
    if (SceneSlotGame::instance) {
        SceneSlotGame::instance->OnCreditBought(total);
    }
    Hide();
}

void UISGShop::Hide() {
    KitDialogHide(*this);
}

} // namespace Vexa
