#pragma once
// Building the reels of a five-reel themed slot: the strips (SpriteMoving with one tagged
// symbol collider per cell), the window's symbol detectors, the art behind and around the
// window, and the matching positions on the UI canvas.
//
// Geometry (world units; the camera is 10 units tall, 72 logical pixels a unit): cells of
// `cell` units, three visible rows, reels `pitch` apart centred on `centre`. A strip of N
// symbols holds N + 4 cells (cell j shows symbol j mod N), so a strip at its wrap height
// shows what it shows at its start height. Each spin advances a reel r - 1 cells for its
// random step count r (Min ≤ r < Max); with Max - Min a multiple of N every stop of a
// strip is equally likely.

#include "engine/Math.h"
#include "engine/render/Sprite.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace gild {

class Detector;
class Engine;
class Node;
class SpriteMoving;

struct ReelLayout {
    float cell = 1.75f;       ///< cell height and width, world units
    float pitch = 1.9f;       ///< distance between reel centres
    Vec2 centre{0, 0.5f};     ///< centre of the window (middle row of the middle reel)
    int minSteps = 30;        ///< SpriteMoving::Min
    int maxSteps = 70;        ///< SpriteMoving::Max (exclusive)
    int settleSteps = 10;     ///< ReelsCount; smallgap = cell / settleSteps
    float symbolScale = 0.8f; ///< symbol picture size as a share of the cell

    /// World centre of row `row` (0 top, 2 bottom) on reel `reel` (0 left).
    Vec2 CellCentre(int reel, int row) const;
    /// The same point on the UI canvas (logical pixels from the centre, y up).
    Vec2 CanvasPoint(int reel, int row) const;
    /// The window's width and height in world units.
    Vec2 WindowSize() const;
};

/// The built reels: the five strips and the fifteen detectors, [reel][row].
struct BuiltReels {
    std::array<SpriteMoving*, 5> reels{};
    std::array<std::array<Detector*, 3>, 5> detectors{};
    /// Detectors in reading order, row by row (0..4 top row, 5..9 middle, 10..14 bottom).
    std::array<Detector*, 15> all{};
};

/// The picture of a symbol tag.
using SymbolArt = std::function<SpriteRef(const std::string& tag)>;

/// Builds the strips (`strips[i]` is reel i's symbols from the bottom up) under a new
/// world node `name`, with the detectors and the reel backgrounds. The strips start at
/// their start height, so the window shows cells 0 to 2 of each strip.
BuiltReels BuildReels(Engine& engine, const std::string& name, const ReelLayout& layout,
                      const std::array<std::vector<std::string>, 5>& strips, const SymbolArt& art,
                      SpriteRef reelBack);

/// The symbol a strip shows in row `row` (0 top) after `advanced` cells from its start.
const std::string& SymbolAt(const std::vector<std::string>& strip, int advanced, int row);

} // namespace gild
