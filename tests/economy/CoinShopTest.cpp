// The coin shop: what each pack adds, the balances it shows, its silence, and the way back
// from both shops.

#include "EconomyFixture.h"
#include "economy/ShopManager.h"
#include "engine/NumberFormat.h"
#include "engine/Presentation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace gild::test {
namespace {

// Drives both shops by scene path and checks two sides of each purchase: the integer in the saved
// preferences and the text on the screen. The pack table is walked in one visit with running
// totals, so its rows build on one another, while each row of the back table becomes a test of its
// own. Values a case needs are stored before the scene opens, because the shop has to find them
// when it starts.
class CoinShop : public EconomyFixture {};

struct PackCase {
    const char* button;
    // The preference key of the balance. "Gems" selects the gem total in the test, and another key
    // counts as gold.
    const char* wallet;
    int before; // the balance a fresh install shows (the shop's own defaults)
    int amount;
};

const PackCase kPacks[] = {
    {"Canvas/GoldPacks/Pack1/Collect", "NewAllGold", 100000, 50000},
    {"Canvas/GoldPacks/Pack2/Collect", "NewAllGold", 100000, 100000},
    {"Canvas/GoldPacks/Pack3/Collect", "NewAllGold", 100000, 200000},
    {"Canvas/GoldPacks/Pack4/Collect", "NewAllGold", 100000, 500000},
    {"Canvas/GoldPacks/Pack5/Collect", "NewAllGold", 100000, 3000000},
    {"Canvas/GoldPacks/Pack6/Collect", "NewAllGold", 100000, 9000000},
    {"Canvas/GemPacks/Pack1/Collect", "Gems", 0, 50},
    {"Canvas/GemPacks/Pack2/Collect", "Gems", 0, 200},
    {"Canvas/GemPacks/Pack3/Collect", "Gems", 0, 1000},
};

// The balances are never reset between packs, so the totals end at 12,950,000 gold and 1,250 gems.
TEST_F(CoinShop, EachPackAddsItsAmountToItsWalletAndTheScreenShowsIt) {
    Open("CoinShop");
    EXPECT_EQ(TextAt("Canvas/Top/Gold/Amount"), "100,000") << "grouped, as every wallet";
    EXPECT_EQ(TextAt("Canvas/Top/Gems/Amount"), "0");
    EXPECT_EQ(TextAt("Canvas/Top/Level/Amount"), "LEVEL 0");
    int gold = 100000;
    int gems = 0;
    for (const PackCase& p : kPacks) {
        Click(p.button);
        const bool isGems = std::string(p.wallet) == "Gems";
        // This must be a reference: with a copy the totals would stay at their start, and the
        // second gold pack would expect 200,000 instead of 250,000.
        int& balance = isGems ? gems : gold;
        balance += p.amount;
        EXPECT_EQ(Stored(p.wallet), balance) << p.button;
        // The card says what the pack added, over its picture.
        const std::string card = std::string(p.button).substr(0, std::string(p.button).rfind('/'));
        EXPECT_TRUE(Shown(card + "/Added")) << p.button;
        EXPECT_EQ(TextAt(card + "/Added/Text"),
                  "+" + FormatNumber(p.amount, "#,##0") + (isGems ? " gems" : " gold"));
    }
    RunFor(ShopManager::kAddedShownFor + 0.1);
    for (const PackCase& p : kPacks) {
        // Cutting at the last slash turns ".../Pack1/Collect" into ".../Pack1", the card that
        // holds both the button and the note.
        const std::string card = std::string(p.button).substr(0, std::string(p.button).rfind('/'));
        EXPECT_FALSE(Shown(card + "/Added")) << "the note goes after a moment: " << p.button;
    }
    EXPECT_EQ(TextAt("Canvas/Top/Gold/Amount"), FormatNumber(gold, "#,##0"));
    EXPECT_EQ(TextAt("Canvas/Top/Gems/Amount"), FormatNumber(gems, "#,##0"));
}

// The first pack still fits below 2,147,483,647. The second finds room for only 8,483,647 of its
// 9,000,000, and the note must name that smaller sum.
TEST_F(CoinShop, ABigPackTwiceAddsTwiceAndAFullWalletStopsAtTheTop) {
    Prefs::SetInt("NewAllGold", 2'130'000'000);
    Open("CoinShop");
    Click("Canvas/GoldPacks/Pack6/Collect");
    EXPECT_EQ(Stored("NewAllGold"), 2'139'000'000);
    Click("Canvas/GoldPacks/Pack6/Collect");
    EXPECT_EQ(Stored("NewAllGold"), INT32_MAX); // saturates instead of wrapping negative
    EXPECT_EQ(TextAt("Canvas/GoldPacks/Pack6/Added/Text"), "+8,483,647 gold")
        << "the note tells what reached the wallet";
}

TEST_F(CoinShop, TheTopCardsSitInsideTheScreen) {
    Open("CoinShop");
    // Running the layout here keeps the check independent of what the single frame in Open has
    // already placed.
    runtime().presentation().ui().LayoutAll();
    for (const char* card :
         {"Canvas/Top/Back", "Canvas/Top/Gold", "Canvas/Top/Gems", "Canvas/Top/Level"}) {
        const auto box = At(card)->Get<RectTransform>()->canvasRect().Bounds();
        EXPECT_GE(box[0], 8.0f) << card; // left, top, width, height
        // Left edge plus width is the right edge, which may reach 1272 at most.
        EXPECT_LE(box[0] + box[2], 1280.0f - 8.0f) << card;
        EXPECT_GE(box[1], 0.0f) << card;
    }
}

TEST_F(CoinShop, FollowsTheOneSoundSettingFromAFreshInstall) {
    Open("CoinShop");
    EXPECT_TRUE(Shown("ShopManager/Sounds")) << "Settings' sound is on until the player says";
}

struct BackCase {
    const char* name;
    const char* scene;
    const char* key; // stored before the shop opens; null: nothing stored
    // Ignored when the key is null, so the zeros in those rows mean nothing.
    int value;
    int back;
};

// The two shops use keys that differ only in capitals, and with nothing stored they fall back
// differently: CoinShop to scene 0, SlotShop to scene 1.
const BackCase kBack[] = {
    {"from_menu", "CoinShop", "LastScene", 0, 0},
    {"from_casino", "CoinShop", "LastScene", 1, 1},
    {"nothing_stored", "CoinShop", nullptr, 0, 0},
    {"slot_side_home", "SlotShop", "lastscene", 1, 1},
    {"slot_side_nothing_stored", "SlotShop", nullptr, 0, 1},
    {"slot_side_ignores_the_menu_key", "SlotShop", "LastScene", 7, 1},
    {"unknown_scene_goes_home", "CoinShop", "LastScene", 77, 1},
};

class ShopBack : public CoinShop, public ::testing::WithParamInterface<BackCase> {};

TEST_P(ShopBack, TheBackButtonReturnsThroughItsKey) {
    const BackCase& c = GetParam();
    if (c.key) {
        Prefs::SetInt(c.key, c.value);
    }
    Open(c.scene);
    Press("Canvas/Top/Back");
    // Press has already run a frame after the click action, so the new scene is active by now.
    EXPECT_EQ(SceneIndex(), c.back);
}

// The row names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ShopBack, ::testing::ValuesIn(kBack),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace gild::test
