// The coin shop: six gold packs and three gem packs on cards, the wallets at the top and
// the way back. The same screen serves the main menu's and casino's shop (scene 11) and
// the slot side's (scene 5); only the way back differs.

#include "economy/EconomyContent.h"
#include "economy/EconomyUi.h"
#include "economy/Scenes.h"
#include "economy/ShopManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Scenes.h"
#include "engine/render/Resources.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"

namespace gild {
namespace {

using house::ButtonKind;
using house::TextRole;

// A look holds only appearance: the amount comes from EconomyContent and is joined to its look by
// index, so entry i must stay in step with pack i.
struct PackLook {
    const char* picture; // a colour emoji
    const char* caption;
};

// Bigger packs get richer pictures; the best value of each row wears the selected card.
constexpr PackLook kGoldLooks[6] = {{"🪙", "Pouch"},    {"💰", "Sack"},
                                    {"💰", "Big Sack"},    {"🏺", "Treasure Pot"},
                                    {"👑", "Royal Chest"}, {"🏆", "Emperor's Hoard"}};
constexpr PackLook kGemLooks[3] = {{"💎", "Handful"}, {"💎", "Pile"}, {"💍", "Crown Jewels"}};

struct PackControls {
    Button* collect;
    Text* added; // "+100,000 gold" over the picture once the pack is taken
};

// One pack: the card, its picture, amount and caption, the Collect button, and the note of
// what it added (hidden until then).
PackControls PackCard(Node* row, const std::string& name, const PackLook& look, int32_t amount,
                      const char* icon, Color amountColor, Vec2 at, Vec2 size, bool best) {
    Image* card =
        ui::Image(row, name, house::UiArt(best ? "card_selected" : "card"), at, size, true);
    card->raycastTarget = false;
    Node* c = &card->node();
    const float top = size.y / 2;
    Image* pic =
        ui::Image(c, "Picture", Resources::Emoji(look.picture, 72), {0, top - 62}, {72, 72});
    pic->raycastTarget = false;
    house::Label(c, "Caption", look.caption, {0, top - 116}, {size.x - 24, 28}, TextRole::Small,
                 house::text_dim);
    Node* amountRow = ui::Group(c, "Amount", {0, top - 150}, {size.x - 20, 40});
    house::Icon(amountRow, "Icon", icon, {-(size.x - 20) / 2 + 18, 0}, 34);
    Text* t = house::Label(amountRow, "Text", FormatNumber(amount, "N0"), {16, 0},
                           {size.x - 66, 36}, TextRole::Button, amountColor);
    t->bestFit = true;
    Button* collect = house::WideButton(c, "Collect", ButtonKind::Green, "Collect", {0, -top + 44},
                                        {size.x - 28, 62}, 24);
    Image* pill =
        ui::Image(c, "Added", house::UiArt("button_green"), {0, top - 62}, {size.x - 16, 48}, true);
    pill->raycastTarget = false;
    Text* added = house::Label(&pill->node(), "Text", "", {0, 2}, {size.x - 36, 36},
                               TextRole::Button, house::text);
    added->bestFit = true;
    added->shadow = true;
    pill->node().SetActive(false);
    return {collect, added};
}

void BuildShop(Engine& engine, bool slotSide) {
    const EconomyContent& content = EconomyContent::Get();
    Node* manager = engine.CreateNode("ShopManager");
    ShopManager* shop = manager->AddWith<ShopManager>([&](ShopManager& s) {
        s.slotSide = slotSide;
        s.goldPacks = content.goldPacks;
        s.gemPacks = content.gemPacks;
    });
    Node* sounds = manager->CreateChild("Sounds");
    shop->Sounds = sounds;
    shop->Selectsound = economy_ui::Sound(sounds, "Select", "purchase");

    Node* canvas = economy_ui::ScreenCanvas(engine);
    Node* top = ui::Group(canvas, "Top", {0, 0}, {1280, 720});
    economy_ui::BackButton(top, [shop] { shop->lastsceneload(); });
    // Escape does what the back button does.
    manager->AddWith<ScreenKeys>(
        [shop](ScreenKeys& k) { k.back = [shop] { shop->lastsceneload(); }; });
    economy_ui::TitleRibbon(top, "Coin Shop");
    shop->coinstext = economy_ui::WalletCard(top, "Gold", "coin", {-330, 306}, 250);
    // The level card keeps a margin to the screen's right edge, as the back button to the left.
    shop->Gemstext = economy_ui::WalletCard(top, "Gems", "gem", {310, 306}, 200);
    shop->leveltext = economy_ui::WalletCard(top, "Level", "star", {524, 306}, 190, "LEVEL 0");
    house::Label(canvas, "Note",
                 "Everything here is play money: packs are free and nothing is ever paid.",
                 {170, -330}, {900, 28}, TextRole::Small, house::text_dim) // clear of the banner
        ->shadow = true;

    Node* gold = ui::Group(canvas, "GoldPacks", {0, 108}, {1240, 280});
    for (int i = 0; i < 6; ++i) {
        const float x = -515.0f + 206.0f * static_cast<float>(i);
        const PackControls p =
            PackCard(gold, "Pack" + std::to_string(i + 1), kGoldLooks[i], content.goldPacks[i],
                     "coin", house::gold_bright, {x, 0}, {192, 272}, i == 5);
        p.collect->onClick.AddListener(shop, [shop, i] { shop->AddGold(i); });
        shop->goldAdded[static_cast<size_t>(i)] = p.added;
    }
    // The gem row's buttons end above the banner's corner.
    Node* gems = ui::Group(canvas, "GemPacks", {0, -178}, {1240, 280});
    for (int i = 0; i < 3; ++i) {
        const float x = -240.0f + 240.0f * static_cast<float>(i);
        const PackControls p =
            PackCard(gems, "Pack" + std::to_string(i + 1), kGemLooks[i], content.gemPacks[i], "gem",
                     house::sapphire_light, {x, 0}, {210, 272}, i == 2);
        p.collect->onClick.AddListener(shop, [shop, i] { shop->AddGems(i); });
        shop->gemsAdded[static_cast<size_t>(i)] = p.added;
    }
}

} // namespace

void BuildCoinShop(Engine& engine) {
    BuildShop(engine, false);
}

void BuildSlotShop(Engine& engine) {
    BuildShop(engine, true);
}

} // namespace gild
