#pragma once
// ShellContent: the values designers tune for the launch and home scenes
// (content/shell.json) and the build settings the shell reads (content/settings.json).
//
// content/shell.json:
//   "launch": {"k": 3}                    seconds the launch scene shows before home
//   "areas":  {"casino": 7, ...}          build index each main-menu area opens
//   "slots":  [{"name", "picture", "scene"}, ...]   the slot menu's seven machines
// content/settings.json:
//   "privacy_url": "https://..."          the privacy-policy page (GILD_PRIVACY_URL wins)
//
// Both are read from the game's content folder (engine/GameData.h). The built-in values
// are the shipped content/shell.json, compiled in: a missing or broken file, or a value
// that is missing or of the wrong kind, logs one error and keeps the built-in value, so
// the game always starts with every area working. The slot menu is taken from the file
// only when each of its entries has a name, a picture and a scene.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace gild {

struct SlotMachineEntry {
    std::string name;    ///< shown on the slot menu's card
    std::string picture; ///< a colour emoji drawn on the card
    int scene = -1;      ///< the build index the card opens
};

struct ShellContent {
    /// loaad.k: seconds from the launch scene's start to the home scene (0 to 30).
    int launchDelay = 3;
    /// The privacy-policy address; empty when no build setting names one.
    std::string privacyUrl;
    /// Build index of each main-menu area, by its key in "areas".
    std::map<std::string, int> areas;
    /// The slot menu's machines, in button order.
    std::vector<SlotMachineEntry> slots;

    /// The build index of an area, or -1 when the content names none.
    int AreaScene(const std::string& area) const;

    /// Reads both files (once per call) over the built-in values.
    static ShellContent Read();
    /// The shipped content/shell.json as built into the game.
    static ShellContent BuiltIn();
};

} // namespace gild
