/*
 * Keeps the scene table and turns load calls into requests to the current engine. Lookups scan the
 * table in the order scenes were added and give null when nothing matches. Plain and background
 * loads then share one helper, which logs an unknown scene or passes the definition on.
 */
#include "engine/Scenes.h"

#include "engine/Engine.h"
#include "engine/Log.h"

#include <charconv>

namespace gild {

bool SceneRegistry::Add(SceneDef def) {
    if (ByIndex(def.index)) {
        Log::Error("scene index {} is already taken", def.index);
        return false;
    }
    // The name and aliases are all checked before anything is stored, so a refused scene leaves
    // the table unchanged.
    std::vector<std::string> names{def.name};
    names.insert(names.end(), def.aliases.begin(), def.aliases.end());
    for (const auto& n : names) {
        if (ByName(n)) {
            Log::Error("scene name '{}' is already taken", n);
            return false;
        }
    }
    // Growing the vector can move its elements, so pointers from earlier lookups must not be kept
    // across an Add.
    scenes_.push_back(std::move(def));
    return true;
}

const SceneDef* SceneRegistry::ByIndex(int index) const {
    for (const auto& s : scenes_) {
        if (s.index == index) {
            return &s;
        }
    }
    return nullptr;
}

const SceneDef* SceneRegistry::ByName(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s.name == name) {
            return &s;
        }
        for (const auto& a : s.aliases) {
            if (a == name) {
                return &s;
            }
        }
    }
    return nullptr;
}

const SceneDef* SceneRegistry::Resolve(std::string_view indexOrName) const {
    int index = 0;
    const char* end = indexOrName.data() + indexOrName.size();
    auto [ptr, ec] = std::from_chars(indexOrName.data(), end, index);
    // The whole text must parse as an int: "7" goes by index, while "7b", an empty text or a
    // number too large for int is tried as a name.
    if (ec == std::errc{} && ptr == end && !indexOrName.empty()) {
        return ByIndex(index);
    }
    return ByName(indexOrName);
}

namespace {

bool Request(const SceneDef* def, const std::string& what,
             std::shared_ptr<AsyncLoad::State> async = {}) {
    if (!def) {
        Log::Error("cannot load scene {}: no such scene", what);
        return false;
    }
    return Engine::Current().RequestLoad(def, std::move(async));
}

AsyncLoad RequestAsync(const SceneDef* def, const std::string& what) {
    auto state = std::make_shared<AsyncLoad::State>();
    // The engine and the returned handle share this state, so the handle sees what the engine
    // writes there. A refused request gives an empty handle instead.
    if (!Request(def, what, state)) {
        return {};
    }
    return AsyncLoad(state);
}

} // namespace

bool Scenes::Load(int index) {
    return Request(Engine::Current().registry().ByIndex(index), std::to_string(index));
}

bool Scenes::Load(std::string_view name) {
    return Request(Engine::Current().registry().ByName(name), "'" + std::string(name) + "'");
}

AsyncLoad Scenes::LoadAsync(int index) {
    return RequestAsync(Engine::Current().registry().ByIndex(index), std::to_string(index));
}

AsyncLoad Scenes::LoadAsync(std::string_view name) {
    return RequestAsync(Engine::Current().registry().ByName(name), "'" + std::string(name) + "'");
}

bool Scenes::Prefetch(int index) {
    const SceneDef* def = Engine::Current().registry().ByIndex(index);
    if (!def) {
        Log::Error("cannot prefetch scene {}: no such scene", index);
        return false;
    }
    // Only a hint: no load is requested, and the active scene stays.
    Engine::Current().HintNext(*def);
    return true;
}

ActiveScene Scenes::Active() {
    return Engine::Current().activeScene();
}

} // namespace gild
