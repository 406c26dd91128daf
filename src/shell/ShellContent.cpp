#include "shell/ShellContent.h"

#include "engine/GameData.h"
#include "engine/Log.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace gild {
namespace {

using nlohmann::json;

bool ReadJson(const std::filesystem::path& file, json& out) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("content file {} is missing; using built-in values", file.string());
        return false;
    }
    out = json::parse(in, nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        Log::Error("content file {} is not a JSON object; using built-in values", file.string());
        return false;
    }
    return true;
}

void ReadShell(const json& j, ShellContent& c, const std::string& file) {
    if (auto it = j.find("launch");
        it != j.end() && it->contains("k") && (*it)["k"].is_number_integer()) {
        c.launchDelay = (*it)["k"].get<int>();
    } else {
        Log::Error("{}: launch.k is missing; the launch scene waits {} s", file, c.launchDelay);
    }
    if (auto it = j.find("areas"); it != j.end() && it->is_object()) {
        for (const auto& [area, scene] : it->items()) {
            if (scene.is_number_integer()) {
                c.areas[area] = scene.get<int>();
            } else {
                Log::Error("{}: areas.{} is not a build index", file, area);
            }
        }
    }
    if (auto it = j.find("slots"); it != j.end() && it->is_array()) {
        for (const auto& s : *it) {
            if (!s.is_object()) {
                Log::Error("{}: a slot entry is not an object", file);
                continue;
            }
            SlotMachineEntry e;
            e.name = s.value("name", std::string());
            e.picture = s.value("picture", std::string());
            e.scene = s.value("scene", -1);
            c.slots.push_back(std::move(e));
        }
    }
}

} // namespace

int ShellContent::AreaScene(const std::string& area) const {
    const auto it = areas.find(area);
    return it == areas.end() ? -1 : it->second;
}

ShellContent ShellContent::Read() {
    ShellContent c;
    const auto shell = GameData::Content("shell.json");
    json j;
    if (ReadJson(shell, j)) {
        try {
            ReadShell(j, c, shell.string());
        } catch (const json::exception& e) {
            Log::Error("{}: {}; some values are built-in", shell.string(), e.what());
        }
    }
    if (ReadJson(GameData::Content("settings.json"), j)) {
        c.privacyUrl = j.value("privacy_url", std::string());
    }
    if (const char* env = std::getenv("GILD_PRIVACY_URL"); env && *env) {
        c.privacyUrl = env;
    }
    if (c.privacyUrl.empty()) {
        Log::Error("no privacy_url build setting; the privacy link has nothing to open");
    }
    return c;
}

} // namespace gild
