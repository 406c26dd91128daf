#pragma once
// UISGShop: the kit's credit shop. Six offers, one toggle each; Buy adds the chosen
// offer's total to the kit balance and to the machine's balance on screen. The kit
// balance is a sandbox (never written to the shared wallet), so no payment is taken and
// every offer's label says "Free" (practice credit, never a price in money).

#include "engine/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gild {
class Image;
class Toggle;
} // namespace gild

namespace Vexa {

/// One offer: credits, bonus percent, the total they give and the label of its price.
struct ShopItemDef {
    ShopItemDef(std::string name, int32_t coin, int32_t bonus, std::string price);
    std::string name;
    int32_t coin = 0;
    int32_t bonus = 0;
    int32_t total = 0; ///< coin x (bonus + 100) / 100, in single precision, truncated
    std::string price;
};

class UISGShop : public gild::Behaviour {
public:
    static UISGShop* instance;

    std::vector<gild::Toggle*> Toggles;
    gild::Image* Dialog = nullptr;
    std::vector<ShopItemDef> ItemList;
    int32_t Selected = -1;

    void OnWake() override;
    void OnDestroy() override;

    static void Show();
    void ItemSelected(int32_t i);
    void OnButtonBuy();
    void Hide();
};

} // namespace Vexa
