#pragma once
// SlotLobbyContent: the slot lobby's scene values (content/slot_lobby.json):
//
//   "machines": [{"name", "picture", "scene"} x 4]   the four cards in order: the name,
//               a picture path ("themedslots/pharaoh/mask"), the build index the card's Play button
//               opens
//   "unlock_prices": {"slot2": credit, "slot3": credit}
//
// Read strictly: a wrong kind, a negative price or index, or not exactly four machines
// makes the file unusable, with one log line naming the file, the entry and the reason;
// the lobby then uses the shipped values built in.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace gild {

struct LobbyMachine {
    std::string name;
    std::string picture;
    int scene = -1;
};

struct SlotLobbyContent {
    std::array<LobbyMachine, 4> machines;
    int32_t slot2Price = 500000;
    int32_t slot3Price = 2000000;

    /// The values of a content file, or nothing with `error` set to "file: entry: reason".
    static std::optional<SlotLobbyContent> Load(const std::filesystem::path& file,
                                                std::string& error);
    /// content/slot_lobby.json, read once per run, or the built-in values (with an error
    /// line) when it cannot be used.
    static const SlotLobbyContent& Get();
    static SlotLobbyContent BuiltIn();
};

} // namespace gild
