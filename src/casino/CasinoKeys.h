#pragma once
// Every saved key the casino hub and its games read or write, with its kind and the
// default each reader uses. One place, so the keys can join the game's shared key table
// under the same names.

#include <string>

namespace gild::casino_keys {

/// integer: the gold wallet. The hub and every table game read it with 50000.
inline constexpr const char* kGold = "NewAllGold";
inline constexpr int kGoldDefault = 50000;

/// integer: gems, read once when the hub starts, default 0.
inline constexpr const char* kGems = "Gems";
inline constexpr int kGemsDefault = 0;

/// integer flag: 1 = casino sounds on. Default 0 (silent until a sound switch stores 1).
inline constexpr const char* kSound = "sound";
inline constexpr int kSoundDefault = 0;

/// integer: the scene the coin shop returns to; the hub stores 1.
inline constexpr const char* kLastScene = "LastScene";
inline constexpr int kLastSceneHub = 1;

/// integer flag: 0 when the hub opens, 1 when it sends the player to the shop.
inline constexpr const char* kShowShop = "ShowShop";

/// integer flag: the hub has been opened once. Read with 0.
inline constexpr const char* kFirstTimePlaying = "FirstTimePlaying";

/// integer: SaveSystem's running gold total, default 0.
inline constexpr const char* kPlayerGold = "PlayerGold";

/// integer: level of game n (1 to 4), default 0.
inline std::string GameLevel(int n) {
    return "Game" + std::to_string(n) + "Level";
}
inline constexpr int kGameLevelDefault = 0;

/// float 0..1: fill of game n's level bar, default 0.
inline std::string GameBar(int n) {
    return "Game" + std::to_string(n) + "Bar";
}
inline constexpr float kGameBarDefault = 0.0f;

} // namespace gild::casino_keys
