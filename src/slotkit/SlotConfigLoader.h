#pragma once
// Loads a kit machine from its JSON file (content/slotkit/*.json) into a SlotEngine.
//
// File format (every field required unless marked optional):
//   {
//     "name": "Classic",                      optional, shown by the design tools
//     "reels": 5,                             3..10
//     "rows": 3,                              3..7
//     "symbolSize": 160, "marginSize": 25,    interface units; size > 0, margin >= 0
//     "randomSource": "mt",                   "engine", "library" or "mt"
//     "lineMin": 1,                           1 .. number of lines
//     "betTable": [1, 2, 5],                  bets per line, each > 0
//     "reelSpeeds": {                         optional; each > 0, defaults as SlotEngine
//       "boundSpeed": 30, "acceleration": 3000, "speedMax": 2000,
//       "minimumRotateDistance": 640, "minimumRotateDistancePredict": 4000 },
//     "symbols": [ {
//       "path": "slotkit/symbols/seven",      picture; must exist for the resolver
//       "type": "Normal",                     Normal Wild Wild2X Wild3X Scatter Bonus WildFC
//       "frequency": "4,4,4,4,4,0,0,0,0,0",   ten per-reel weights, or one number for all
//       "reward": "0,0,50,200,1000" } ],       up to ten: pay for 1..k matches (Scatter:
//                                             free spins for k scatters)
//     "lines": [ { "rows": [1,1,1,1,1], "color": "FF0000" } ]   one row per reel
//   }
//
// Symbols and lines are built through their own constructors from these texts. A
// configuration that could fail at play is refused with a SlotConfigError whose message
// names the file, the entry and the field ("classic.json: symbols[3] (slotkit/symbols/
// bell): frequency: ..."): a reel without a weighted symbol, a WildFC without a Wild, a
// line row outside the window, a reward text with more than ten fields, a frequency text
// with fewer than ten, a number that does not parse, a negative weight or reward, weights
// of a reel beyond the int32 range, a missing picture, an unknown field or type.

#include "slotkit/SlotEngine.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Vexa {

/// Answers whether the picture of a symbol path ("slotkit/symbols/seven") exists.
using PictureResolver = std::function<bool(const std::string& path)>;

/// The game's resolver: true when `<assetsRoot>/<path>.svg` is a file.
PictureResolver AssetPictureResolver(std::filesystem::path assetsRoot);

class SlotConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads `file` and configures `engine` (then CreateChoice). On an error the engine is
/// left unchanged and SlotConfigError is thrown.
void LoadSlotConfig(const std::filesystem::path& file, SlotEngine& engine,
                    const PictureResolver& pictures);

/// The same from text already read; `fileName` is used in the messages.
void ParseSlotConfig(std::string_view json, std::string_view fileName, SlotEngine& engine,
                     const PictureResolver& pictures);

/// The "name" of a machine file ("" when it has none); throws SlotConfigError.
std::string SlotConfigName(const std::filesystem::path& file);

} // namespace Vexa
