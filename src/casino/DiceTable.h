#pragma once
// DiceTable: the dice game's table in the 3D physics world — the felt top (tagged "Cube"),
// its rim, the detector volume over the felt, the two dice with their face colliders and
// the cup they are shaken in. Built the same way for the game's scene and for the odds
// measurement, which runs the physics alone.
//
// World units, y up; the felt's top is at y = 0. A die is 1 unit across; face collider
// "Dn" (die 1) or "DDn" (die 2) lies just inside the face that shows n, laid out as 1 on +y,
// 2 on +x, 3 on +z and 6 / 5 / 4 opposite. The detector is a slab at the height of a
// resting die's top face, so only the face that shows lies in it.

#include "engine/Math.h"

#include <array>

namespace gild {

class DiceDetector;
class DiceScript;
class Engine;
class Game3Spinner;
class Node;

struct DiceTable {
    Node* root = nullptr;
    Node* table = nullptr;    // the felt's solid box, tagged "Cube"
    Node* detector = nullptr; // the detector volume
    Node* cup = nullptr;      // where the dice are shaken, above the felt's right end
    std::array<Node*, 2> dice{};
    std::array<DiceScript*, 2> scripts{};
    DiceDetector* reader = nullptr;

    /// The felt's size (x, z) and the cup's mouth, where the dice leave it.
    static constexpr float kFeltWidth = 11;
    static constexpr float kFeltDepth = 7;
    static constexpr Vec3 kCupMouth{3.6f, 2.6f, -1.2f};
};

/// Builds the table under a new root node `name`, with the behaviours of a round (the dice
/// scripts and the detector) wired to `spinner` (may be null: the odds measurement).
/// With `visuals` the table, dice and cup get their meshes (this needs the renderer).
DiceTable BuildDiceTable(Engine& engine, Game3Spinner* spinner, bool visuals,
                         const char* name = "DiceTable");

} // namespace gild
