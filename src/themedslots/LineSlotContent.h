#pragma once
// LineSlotContent: the scene values of a line slot machine, from content/themed_slots.json.
// One builder makes every line slot; each machine's entry names its scene, art, symbols,
// bets, strips, pay lines and bonus round:
//
//   "lucky_sevens": {
//     "scene": 4, "name": "Lucky Sevens",
//     "backdrop": "themedslots/bg_lucky", "reel": "themedslots/reel_back", "theme": "",
//     "symbols": {"1": "slotkit/symbols/cherry", ..., "wild": ..., "bonus": ...},
//     "min_bet": 100, "bet_limit": 5000, "add_bet": 100, "steps": [30, 70],
//     "strips": [[5 lists of tags, each from the bottom up]],
//     "lines": [[row on each reel, 0 = top], ...],
//     "bonus_round": "wheel" | "boxes", "wheel_prizes": ["500", ...],
//     "sounds": {"win": "dragon_win", ...}     (optional: the machine's own sounds)
//   }
//
// A missing file or entry logs an error and leaves a built-in machine, so the screen
// always opens; a strip with an unknown tag or of another length is refused the same way.

#include <array>
#include <map>
#include <string>
#include <vector>

namespace gild {

struct LineSlotContent {
    int scene = 4;
    std::string name = "Lucky Sevens";
    std::string backdrop = "themedslots/bg_lucky";
    std::string reel = "themedslots/reel_back";
    std::string theme;
    std::map<std::string, std::string> symbols;
    int minBet = 100;
    int betLimit = 5000;
    int addBet = 100;
    int minSteps = 30;
    int maxSteps = 70;
    std::array<std::vector<std::string>, 5> strips;
    std::vector<std::array<int, 5>> lines;
    std::string bonusRound = "wheel";
    std::vector<std::string> wheelPrizes;
    /// The machine's own sound for a role ("win", "big_win", "coin_count"), when it has one.
    std::map<std::string, std::string> sounds;

    /// The sound for `role`: the machine's own, else `fallback`.
    std::string SoundFor(const std::string& role, const std::string& fallback) const {
        const auto it = sounds.find(role);
        return it != sounds.end() ? it->second : fallback;
    }

    /// The entry `key` of content/themed_slots.json (or the built-in machine).
    static LineSlotContent Load(const std::string& key);
};

} // namespace gild
