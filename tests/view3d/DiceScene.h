#pragma once
// DiceScene: the 3D fixture used by the screenshot test and the benchmark — two dice on a
// green felt table with a wooden rim and a leather dice cup beside them, in a warm light,
// seen from above at an angle. The felt, wood and leather are drawn in code.

#include "engine/Engine.h"

namespace gild {
class Camera3D;
class View3D;
} // namespace gild

namespace gild::test {

struct DiceScene {
    View3D* view = nullptr;
    Camera3D* camera = nullptr;
    Node* dice[2] = {nullptr, nullptr};
    Node* cup = nullptr;
};

/// Builds the scene (needs the renderer: the textures are made at once).
DiceScene BuildDiceScene(Engine& engine);

} // namespace gild::test
