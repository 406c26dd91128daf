/*
 * Turns a layout and five symbol lists into the nodes of a working reel window. The layout methods
 * map a reel and row to world or canvas positions, and BuildReels places the strips, cells and
 * detectors from them, so the pictures and the detection points agree. Each strip is one moving
 * body with its cells as children, while the detectors hang from the root and stay still as the
 * cells pass. SymbolAt does the same lookup by arithmetic alone, without nodes.
 */
#include "themedslots/ReelBuild.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "themedslots/Detector.h"
#include "themedslots/SpriteMoving.h"
#include "themedslots/StripCulling.h"

namespace gild {

// Reel 2, row 1 lies on the centre itself. With the default layout, reel 0, row 0 is at x = 0 -
// 3.8 and y = 0.5 + 1.75 = 2.25, or (-273.6, 162) on the canvas.
Vec2 ReelLayout::CellCentre(int reel, int row) const {
    return {centre.x + pitch * static_cast<float>(reel - 2),
            centre.y + cell * static_cast<float>(1 - row)};
}

Vec2 ReelLayout::CanvasPoint(int reel, int row) const {
    const Vec2 w = CellCentre(reel, row);
    return {w.x * 72.0f, w.y * 72.0f};
}

Vec2 ReelLayout::WindowSize() const {
    return {pitch * 4 + cell, cell * 3};
}

const std::string& SymbolAt(const std::vector<std::string>& strip, int advanced, int row) {
    const int n = static_cast<int>(strip.size());
    // The bottom row shows index `advanced` and each row up is one further. With 20 symbols, 29
    // advanced and row 0, 31 wraps to 11. The second modulo keeps a negative `advanced` in range;
    // the strip must not be empty, as n is the divisor.
    const int j = ((advanced + (2 - row)) % n + n) % n;
    return strip[static_cast<size_t>(j)];
}

BuiltReels BuildReels(Engine& engine, const std::string& name, const ReelLayout& layout,
                      const std::array<std::vector<std::string>, 5>& strips, const SymbolArt& art,
                      SpriteRef reelBack) {
    BuiltReels out;
    Node* root = engine.CreateNode(name);
    const float c = layout.cell;
    for (int i = 0; i < 5; ++i) {
        const auto& strip = strips[static_cast<size_t>(i)];
        const int n = static_cast<int>(strip.size());
        const Vec2 bottom = layout.CellCentre(i, 2);

        Node* back = root->CreateChild("Back" + std::to_string(i + 1));
        back->localPosition = {bottom.x, layout.centre.y, 0};
        back->AddWith<SpriteRenderer>([&](SpriteRenderer& s) {
            s.sprite = reelBack;
            s.size = {c * 1.04f, c * 3.6f};
            s.sortingOrder = -10;
        });

        Node* stripNode = root->CreateChild("Reel" + std::to_string(i + 1));
        stripNode->localPosition = {bottom.x, bottom.y, 0};
        stripNode->Add<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Kinematic});
        StripCulling* cull = stripNode->Add<StripCulling>();
        cull->centreY = layout.centre.y;
        cull->reach = c * 3.2f;
        for (int j = 0; j < n + 4; ++j) {
            const std::string& tag = strip[static_cast<size_t>(j % n)];
            Node* cellNode = stripNode->CreateChild("Cell" + std::to_string(j));
            cellNode->SetTag(tag);
            cellNode->localPosition = {0, c * static_cast<float>(j), 0};
            cellNode->AddWith<SpriteRenderer>([&](SpriteRenderer& s) {
                s.sprite = art(tag);
                s.size = {c * layout.symbolScale, c * layout.symbolScale};
            });
            // At the default cell of 1.75 this leaves 0.35 units between neighbouring colliders,
            // wider than a detector's 0.1 trigger, so one detector cannot overlap two symbols of a
            // resting strip.
            BoxCollider2DDef box;
            box.size = {c * 0.8f, c * 0.8f};
            cellNode->Add<BoxCollider2D>(box);
            cull->cells.push_back(cellNode);
        }
        SpriteMoving* reel = stripNode->Add<SpriteMoving>();
        reel->Min = layout.minSteps;
        reel->Max = layout.maxSteps;
        reel->gap = c;
        reel->ReelsCount = layout.settleSteps;
        reel->smallgap = c / static_cast<float>(layout.settleSteps);
        reel->lastvalue = bottom.y;
        // Half a settling step above one whole turn: a strip that has made a whole turn
        // is found below it and put back at the start, which shows the same cells.
        reel->ylastpos = bottom.y - c * static_cast<float>(n) + reel->smallgap * 0.5f;
        out.reels[static_cast<size_t>(i)] = reel;

        for (int row = 0; row < 3; ++row) {
            const Vec2 at = layout.CellCentre(i, row);
            // Names count from 1 and `all` from 0: reel 2 in row 1 is "D8" and all[7].
            Node* d = root->CreateChild("D" + std::to_string(row * 5 + i + 1));
            d->localPosition = {at.x, at.y, 0};
            BoxCollider2DDef trigger;
            trigger.isTrigger = true;
            trigger.size = {0.1f, 0.1f};
            d->Add<BoxCollider2D>(trigger);
            Detector* det = d->Add<Detector>();
            out.detectors[static_cast<size_t>(i)][static_cast<size_t>(row)] = det;
            out.all[static_cast<size_t>(row * 5 + i)] = det;
        }
    }
    return out;
}

} // namespace gild
