/*
 * Assembles the shell's settings in layers: the JSON text built into the program, then shell.json
 * over it, then the privacy address from settings.json, and last the environment. ReadShell serves
 * both the built-in text and shell.json and overwrites only with values that pass its checks, so a
 * bad value leaves the layer beneath in place. Every Read starts again from the built-in layer, so
 * nothing carries over from an earlier call.
 */
#include "shell/ShellContent.h"

#include "engine/ContentFile.h"
#include "engine/GameData.h"
#include "engine/Log.h"
#include "shell/ShellContentBuiltIn.h"

#include <cstdlib>
#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

namespace gild {
namespace {

using nlohmann::json;

constexpr int kLongestLaunchDelay = 30; // seconds
// The slot menu lists every entry on one screen; the areas map names the scenes of the game.
constexpr size_t kMostSlotEntries = 64;
constexpr size_t kMostAreas = 256;

// `out` is written only on success; after a failure it still holds what the caller had in it, so
// test the result before using it.
bool ReadJson(const std::filesystem::path& file, json& out) {
    std::string why;
    auto doc = ContentFile::ReadObject(file, why);
    if (!doc) {
        Log::Error("content file {}; using built-in values", why);
        return false;
    }
    out = std::move(*doc);
    return true;
}

bool IsIndex(const json& v) {
    // The kind is tested first because get throws on a string or an object. Reading 64 bits before
    // the range test keeps a huge number from being cut down to a valid index, and the limit makes
    // the later get<int>() exact.
    return v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 1000;
}

// One slot menu entry, or none when a field is missing or of the wrong kind.
std::optional<SlotMachineEntry> ReadSlot(const json& s) {
    // The order matters: `s` is const, and operator[] on a const object needs the key to exist, so
    // each contains comes before its lookup.
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("picture") ||
        !s["picture"].is_string() || !s.contains("scene") || !IsIndex(s["scene"])) {
        return std::nullopt;
    }
    return SlotMachineEntry{s["name"].get<std::string>(), s["picture"].get<std::string>(),
                            s["scene"].get<int>()};
}

// Reads what `j` holds over the values already in `c`: each value that is missing or of
// the wrong kind keeps what `c` had, with one error line when `file` names a file (the
// built-in values are read quietly). The slot menu is taken whole or not at all.
void ReadShell(const json& j, ShellContent& c, const std::string& file) {
    auto complain = [&file](const std::string& what) {
        if (!file.empty()) {
            Log::Error("{}: {}", file, what);
        }
    };
    if (auto it = j.find("launch");
        it != j.end() && it->is_object() && it->contains("k") && (*it)["k"].is_number_integer() &&
        (*it)["k"].get<int64_t>() >= 0 && (*it)["k"].get<int64_t>() <= kLongestLaunchDelay) {
        c.launchDelay = (*it)["k"].get<int>();
    } else {
        complain(fmt::format("launch.k is missing or not 0 to {}; the launch scene waits {} s",
                             kLongestLaunchDelay, c.launchDelay));
    }
    if (auto it = j.find("areas"); it != j.end() && it->is_object() && it->size() > kMostAreas) {
        complain(fmt::format("\"areas\" has {} entries, more than {}; every area keeps its "
                             "built-in scene",
                             it->size(), kMostAreas));
    } else if (it != j.end() && it->is_object()) {
        // Areas merge one by one: with A=5 and B=6 already in `c`, a file giving only B=9 leaves
        // A=5 and B=9. A bad entry costs only itself.
        for (const auto& [area, scene] : it->items()) {
            if (IsIndex(scene)) {
                c.areas[area] = scene.get<int>();
            } else {
                complain("areas." + area + " is not a build index; it keeps its built-in one");
            }
        }
    } else {
        complain("\"areas\" is missing or not an object; every area keeps its built-in scene");
    }
    // Gathered aside so that `c.slots` changes only once the whole list has passed; a bad third
    // entry also drops the two before it.
    std::vector<SlotMachineEntry> slots;
    // Keeps an oversized list, already reported, from drawing the second message below.
    bool tooMany = false;
    if (auto it = j.find("slots");
        it != j.end() && it->is_array() && it->size() > kMostSlotEntries) {
        complain(fmt::format("\"slots\" has {} entries, more than the {} the slot menu shows; "
                             "it keeps its built-in machines",
                             it->size(), kMostSlotEntries));
        tooMany = true;
    } else if (it != j.end() && it->is_array() && !it->empty()) {
        for (const auto& s : *it) {
            if (auto e = ReadSlot(s)) {
                slots.push_back(std::move(*e));
            } else {
                slots.clear();
                break;
            }
        }
    }
    if (!slots.empty()) {
        c.slots = std::move(slots);
    } else if (!tooMany) {
        complain("\"slots\" is missing or has an entry without a name, picture and scene; "
                 "the slot menu keeps its built-in machines");
    }
}

} // namespace

// Gives -1 for an unknown area, which no scene read by ReadShell can equal, as IsIndex admits only
// 0 to 1000.
int ShellContent::AreaScene(const std::string& area) const {
    const auto it = areas.find(area);
    return it == areas.end() ? -1 : it->second;
}

ShellContent ShellContent::BuiltIn() {
    ShellContent c;
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object, so `c` keeps its member defaults.
    const json j = json::parse(builtin::kShellJson, nullptr, false);
    if (j.is_object()) {
        ReadShell(j, c, {});
    }
    return c;
}

ShellContent ShellContent::Read() {
    ShellContent c = BuiltIn();
    const auto shell = GameData::Content("shell.json");
    json j;
    if (ReadJson(shell, j)) {
        ReadShell(j, c, shell.string());
    }
    if (ReadJson(GameData::Content("settings.json"), j)) {
        if (auto it = j.find("privacy_url"); it != j.end() && it->is_string()) {
            c.privacyUrl = it->get<std::string>();
        }
    }
    // Applied last, so it wins over settings.json; a variable that is set but empty changes
    // nothing.
    if (const char* env = std::getenv("GILD_PRIVACY_URL"); env && *env) {
        c.privacyUrl = env;
    }
    if (c.privacyUrl.empty()) {
        Log::Error("no privacy_url build setting; the privacy link has nothing to open");
    }
    return c;
}

} // namespace gild
