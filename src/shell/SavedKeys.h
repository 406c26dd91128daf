#pragma once
// Every key the game keeps in the preference store: its name, its kind, and the default
// each reader passes. Code reads and writes keys through these names, never through
// literals, so a misspelt key is a compile error instead of a silent second key:
//
//   const int32_t gold = saved::Get(saved::NewAllGold, saved::NewAllGold.mainMenu);
//   saved::Set(saved::LastScene, 0);
//   saved::AddTo(saved::Credit, saved::Credit.town, income);   // saturating
//   saved::Get(saved::LevelBar, level, 0.0f);                  // "LevelBar12"
//
// Rules of the store (see docs/store.md):
//   - keys are case-sensitive: "Sound" and "sound", "LastScene" and "lastscene" are
//     different keys with different meanings;
//   - every read names its own default, and readers of one key use different defaults
//     on purpose (the first town visit shows 1000 credit, the slot lobby 0);
//   - flags are the integers 0 and 1; nothing is ever deleted;
//   - numbered keys put the number in plain decimal right after the fixed part
//     ("LevelBar" + 12 = "LevelBar12", "Game" + 3 + "Bar" = "Game3Bar");
//   - dates are texts.
//
// Class-wide values that outlive a scene but are not saved live with their classes:
// NewMenuManager::firsttime and ::fromslot, ZombieMiniBar::miniloadvalue,
// musicnotdestroy::bgOn (shell); GameManager::gameopen and ::playerGoldInt (casino);
// TownManager::newSession (economy); ScoreText::ScoreUpdate and ::l (arcade); the single
// advertising services (economy).

#include <cstdint>
#include <string>
#include <string_view>

namespace gild::saved {

/// A key holding a value of kind T: int32_t, float or std::string.
template <class T>
struct Key {
    std::string_view name;
};

/// A family of keys numbered by an integer: prefix + n + suffix.
template <class T>
struct NumberedKey {
    std::string_view prefix;
    std::string_view suffix;
    /// The key of number `n`, in plain decimal without leading zeros.
    std::string NameOf(int n) const {
        return std::string(prefix) + std::to_string(n) + std::string(suffix);
    }
};

// --- wallets -----------------------------------------------------------------------------

/// Gold, the casino wallet (table games, bonus mini-games, coin shop, balloon payout).
/// The main menu stores it on every start, so from the first menu visit on it exists and
/// the smaller defaults only matter to a scene entered before the menu.
struct GoldKey : Key<int32_t> {
    int32_t mainMenu = 10000000;
    int32_t weeklyLogin = 10000000;
    int32_t coinShop = 100000;
    int32_t casinoHub = 50000;
    int32_t casinoMenu = 5000;
    int32_t balloonGame = 5000;
    int32_t bonusMiniGames = 0;
    int32_t luckySpinnerGold = 0;
};
inline constexpr GoldKey NewAllGold{{"NewAllGold"}};

/// Credit, the slot wallet (slot machines and lobby, town, daily reward, fortune wheel,
/// rewarded ads). Nothing stores it at start-up: until a writer does, each reader sees
/// its own default. Every writer stores an integer.
struct CreditKey : Key<int32_t> {
    int32_t slotLobbyRefill = 100000;
    int32_t zombieSlot = 50000;
    int32_t town = 1000;
    int32_t slotLobby = 0;
    int32_t lineSlot = 0;
    int32_t dailyReward = 0;
    int32_t boxGuessBonus = 0;
    int32_t fortuneWheel = 0;
    int32_t rewardedAd = 0;
};
inline constexpr CreditKey Credit{{"Credit"}};
/// The kit's settings read "Credit" as a float (the integer converted), default 1000.
struct CreditFloatKey : Key<float> {
    float kitSettings = 1000.0f;
};
inline constexpr CreditFloatKey CreditAsFloat{{"Credit"}};

/// Gems, the second casino currency; 0 everywhere.
inline constexpr Key<int32_t> Gems{"Gems"};

// --- shell, slot progress and navigation -------------------------------------------------

/// Flag: the player closed the main menu's login panel ("play as guest"). Default 0.
inline constexpr Key<int32_t> Login{"Login"};

/// The slot level ("LEVEL n" in the slot screens and the coin shop); gates the slot
/// lobby's locks. Raised by the slot machines; the main menu never lowers it.
struct LevelKey : Key<int32_t> {
    int32_t mainMenu = 1;
    int32_t slotScreens = 1;
    int32_t zombiePattern = 1;
    int32_t slotLobby = 1;
    int32_t coinShop = 0;
    int32_t bonusMiniGames = 0;
};
inline constexpr LevelKey Level{{"Level"}};

/// Fill 0..1 of the slot level bar while at level n ("LevelBar" + n). Default 0.
inline constexpr NumberedKey<float> LevelBar{"LevelBar", ""};
/// Spins ever made on the zombie slot; the main menu unlocks slot buttons by it. Default 0.
inline constexpr Key<int32_t> noofgames{"noofgames"};
/// Flags: slot machine n (1 to 3) of the slot lobby is unlocked ("lock" + n). Default 0.
inline constexpr NumberedKey<int32_t> lock{"lock", ""};
/// Flag: the slot lobby has shown its welcome panel. Default 0.
inline constexpr Key<int32_t> welcome{"welcome"};
/// Flag: the player once came back to the menu from a game through the home actions.
inline constexpr Key<int32_t> first_play{"first_play"};
/// Build index to go back to from the slot side. Default 1 (the home scene).
struct LastSlotSceneKey : Key<int32_t> {
    int32_t backAction = 1;
};
inline constexpr LastSlotSceneKey lastscene{{"lastscene"}};
/// Build index the coin shop returns to: 0 from the main menu, 1 from the casino hub.
struct LastShopSceneKey : Key<int32_t> {
    int32_t coinShop = 0;
};
inline constexpr LastShopSceneKey LastScene{{"LastScene"}};

// --- settings ----------------------------------------------------------------------------

/// Flag with two meanings: in the settings panel 1 = sound effects on (default 1); in the
/// older sound switch 1 = everything muted (it tests for presence and keeps its own state
/// while the key is absent).
struct SoundKey : Key<int32_t> {
    int32_t settingsPanel = 1;
};
inline constexpr SoundKey Sound{{"Sound"}};
/// Flag: music on. Default 1.
struct MusicKey : Key<int32_t> {
    int32_t settingsPanel = 1;
};
inline constexpr MusicKey Music{{"Music"}};
/// Flag (lower-case key): sounds of the table games, coin shop, bonus mini-games and the
/// runner. Default 0, so they stay off until the runner's menu stores 1.
inline constexpr Key<int32_t> sound{"sound"};

// --- slot-machine kit --------------------------------------------------------------------

/// Kit music volume; absence marks the kit's first run (it then stores 100).
inline constexpr Key<int32_t> MusicVolume{"MusicVolume"};
/// Kit sound volume. Default 0 (100 stored on the first run).
inline constexpr Key<int32_t> SoundVolume{"SoundVolume"};
/// Kit stage counter. Default 0.
inline constexpr Key<int32_t> StageRunCount{"StageRunCount"};
/// Kit instruction counter. Default 0 (100 stored on the first run).
inline constexpr Key<int32_t> ShowInstruction{"ShowInstruction"};
/// Coins added to the kit's gold when its lobby opens; nothing in the game writes it.
inline constexpr Key<int32_t> qz_slot_coins{"qz_slot_coins"};
/// The kit's first-run values.
inline constexpr int32_t kKitFirstRunVolume = 100;

// --- casino table games and fortune wheel ------------------------------------------------

/// Fill 0..1 of casino game n's level bar ("Game" + n + "Bar", n = 1 to 4). Not read.
inline constexpr NumberedKey<float> GameBar{"Game", "Bar"};
/// Level of casino game n ("Game" + n + "Level"). Not read.
inline constexpr NumberedKey<int32_t> GameLevel{"Game", "Level"};
/// Flag: the casino hub has been opened once. Default 0.
inline constexpr Key<int32_t> FirstTimePlaying{"FirstTimePlaying"};
/// 0 when the casino hub opens, 1 when it sends the player to the shop. Not read.
inline constexpr Key<int32_t> ShowShop{"ShowShop"};
/// Running total kept by the casino's save system. Default 0.
inline constexpr Key<int32_t> PlayerGold{"PlayerGold"};
/// The fortune wheel's own coin count. Default 0.
inline constexpr Key<int32_t> Coins{"Coins"};
/// Flag: the first fortune-wheel spin has been made. Default 0.
inline constexpr Key<int32_t> First_Spin{"First_Spin"};
/// Start of the fortune wheel's free-spin cooldown, as a date text. The reader's default
/// is the current date and time as text; a text that does not parse counts as the
/// earliest possible date.
inline constexpr Key<std::string> TIMER_KEY{"TIMER_KEY"};

// --- town, daily rewards and rating prompt -----------------------------------------------

/// Town buildings bought, 0 to 4. Default 0.
inline constexpr Key<int32_t> Panels{"Panels"};
/// Engine clock reading when building i (0 to 3) was bought or last paid its away coins
/// ("LastCollectedTime" + i). The reader's default is the engine clock at the read.
inline constexpr NumberedKey<float> LastCollectedTime{"LastCollectedTime", ""};
/// Index of the last claimed day of the daily-reward strip.
struct LastClaimedDayKey : Key<int32_t> {
    int32_t neverClaimed = -1;
};
inline constexpr LastClaimedDayKey LastClaimedDay{{"LastClaimedDay"}};
/// Date text of the last daily-reward claim; the reader's default is the text of the
/// smallest representable date.
inline constexpr Key<std::string> LastClaimedDate{"LastClaimedDate"};
/// Flag: day n (0-based) of the daily-reward strip is claimed ("DayClaimed_" + n).
inline constexpr NumberedKey<int32_t> DayClaimed{"DayClaimed_", ""};
/// Tutorial stage after the first daily-reward claim: 0, 1 or 2. Default 0.
inline constexpr Key<int32_t> FirstTime{"FirstTime"};
/// Flag (lower-case key): the daily-reward panel has opened by itself once. Default 0.
inline constexpr Key<int32_t> firsttime{"firsttime"};
/// Flags: the weekly login reward of that weekday has been granted. Default 0.
inline constexpr Key<int32_t> Weekday[7] = {{"Mon"}, {"Tue"}, {"Wed"}, {"Thu"},
                                            {"Fri"}, {"Sat"}, {"Sun"}};
/// Date text of the last weekly login grant (set beside the flags). Absent on saves made
/// before it was kept: the flags alone decide then.
inline constexpr Key<std::string> WeeklyRewardDate{"WeeklyRewardDate"};
/// Rating prompt: 0 never shown, 1 shown once, 2 done. Default 0.
inline constexpr Key<int32_t> ratingshow{"ratingshow"};

// --- arcade ------------------------------------------------------------------------------

/// Best balloon-game score and level (the names the score display uses unless its scene
/// sets others). Default 0.
inline constexpr Key<int32_t> HighScore{"HighScore"};
inline constexpr Key<int32_t> HighLevel{"HighLevel"};
/// Points not yet added to the balloon-game score. Default 0.
inline constexpr Key<int32_t> Score{"Score"};

// --- reading and writing -----------------------------------------------------------------

int32_t Get(Key<int32_t> key, int32_t def);
float Get(Key<float> key, float def);
std::string Get(Key<std::string> key, const std::string& def);
void Set(Key<int32_t> key, int32_t value);
void Set(Key<float> key, float value);
void Set(Key<std::string> key, const std::string& value);
/// True when any value is stored under the key.
bool HasName(std::string_view name);
template <class T>
bool Has(Key<T> key) {
    return HasName(key.name);
}

int32_t Get(const NumberedKey<int32_t>& key, int n, int32_t def);
float Get(const NumberedKey<float>& key, int n, float def);
void Set(const NumberedKey<int32_t>& key, int n, int32_t value);
void Set(const NumberedKey<float>& key, int n, float value);

/// A wallet change: reads the balance with the caller's default, adds `amount` (negative
/// to pay), holds the result to the 32-bit range instead of wrapping, stores it and
/// returns it.
int32_t AddTo(Key<int32_t> wallet, int32_t def, int64_t amount);

/// The player's one sound setting: Settings' "Sound" (1 on, default 1, so a fresh install
/// has sound). The table games, the shop, the mini-games and the runner follow it, and
/// their own speaker buttons show and change it.
bool SoundOn();
/// Stores the sound setting ("Sound"; "sound", which older readers look at, kept in step).
void SetSoundOn(bool on);

} // namespace gild::saved
