/*
 * Keeps two program-wide tables of builders, scene pieces under build index and key, and home bar
 * pop-ups under button name, which registration fills and the scene builders later run.
 */
#include "shell/SceneAddons.h"

#include <map>
#include <utility>

namespace gild {
namespace {

std::map<std::pair<int, std::string>, SceneAddons::Builder>& Table() {
    // Created on the first call, so a registration made early still finds a constructed table.
    static std::map<std::pair<int, std::string>, SceneAddons::Builder> table;
    return table;
}

std::map<std::string, SceneAddons::ButtonBuilder>& Buttons() {
    static std::map<std::string, SceneAddons::ButtonBuilder> buttons;
    return buttons;
}

} // namespace

void SceneAddons::Set(int index, const std::string& key, Builder build) {
    Table()[{index, key}] = std::move(build);
}

void SceneAddons::Build(int index, Engine& engine) {
    for (const auto& [where, build] : Table()) {
        if (where.first == index && build) {
            build(engine);
        }
    }
}

void SceneAddons::SetHomeButton(const std::string& button, ButtonBuilder build) {
    Buttons()[button] = std::move(build);
}

std::function<void()> SceneAddons::BuildHomeButton(const std::string& button, Node* menuCanvas) {
    const auto it = Buttons().find(button);
    if (it == Buttons().end() || !it->second) {
        // An unknown button and an empty builder end alike; test the result before calling it,
        // since calling an empty std::function throws.
        return {};
    }
    return it->second(menuCanvas);
}

} // namespace gild
