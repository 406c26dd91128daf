#pragma once
// The builders of the hub's game panels, called by BuildCasino. Each returns the panel's
// root node (hidden) and wires its controls to its game's behaviours.

#include "casino/CasinoUi.h"

#include <functional>
#include <vector>

namespace gild {

class Engine;
class GameManager;
class NeedleCollider;
class Node;
class Spinner;
class SoundManager;

/// Fills the hub's per-game labels from a panel's header and wires its back and sound
/// buttons (game 1 to 4).
void WireHeader(GameManager& hub, SoundManager& sound, int game, const casino_ui::Header& h);

/// Lets the back key close game `game`'s result `screens` with `close` (the result's own
/// Continue) when one of them shows.
/// Game `game`'s main key (Space, Enter): `action` (its spin, flip, roll or pull) while
/// `controls` show; nothing while its round runs or its result shows.
void WireMainAction(GameManager& hub, int game, Node* controls, std::function<void()> action);
void WireResultCloser(GameManager& hub, int game, std::vector<Node*> screens,
                      std::function<void()> close);

/// The colour wheel in the world: the turning wheel with its named segments, its rim, hub
/// and the needle. Returned hidden; the wheel's panel shows it while it is open.
Node* BuildWheelWorld(Engine& engine, Spinner*& spinner, NeedleCollider*& needle);
/// The wheel's rim, hub cap and pointer, on the world of BuildWheelWorld.
void AddWheelArt(Node* world);

Node* BuildWheelPanel(Engine& engine, Node* canvas, GameManager& hub, SoundManager& sound);
Node* BuildCoinPanel(Node* canvas, GameManager& hub, SoundManager& sound);
Node* BuildDicePanel(Engine& engine, Node* canvas, GameManager& hub, SoundManager& sound);
Node* BuildSpinnerPanel(Node* canvas, GameManager& hub, SoundManager& sound);

} // namespace gild
