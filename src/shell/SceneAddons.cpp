/*
 * Keeps builders in one table shared by the whole program, keyed by scene index and piece name.
 */
#include "shell/SceneAddons.h"

#include <map>
#include <utility>

namespace gild {
namespace {

std::map<std::pair<int, std::string>, SceneAddons::Builder>& Table() {
    // Created on first use, so registration does not depend on static initialisation order.
    static std::map<std::pair<int, std::string>, SceneAddons::Builder> table;
    return table;
}

} // namespace

void SceneAddons::Set(int index, const std::string& key, Builder build) {
    Table()[{index, key}] = std::move(build);
}

void SceneAddons::Build(int index, Engine& engine) {
    for (const auto& [where, build] : Table()) {
        // Calling an empty std::function would throw, so such an entry is skipped.
        if (where.first == index && build) {
            build(engine);
        }
    }
}

} // namespace gild
