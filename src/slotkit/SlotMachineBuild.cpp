/*
 * Builds one kit slot machine as a node tree and wires the nodes into its SlotGame. The
 * configuration is loaded first, because the cabinet, drums, window and overlay sizes all derive
 * from its symbol size, margin, reel and row counts. The small helpers turn those numbers into
 * sizes, and MachineSize shares them with callers that must fit the cabinet on screen. Reels are
 * made only after the masked window has been handed to the game.
 */
#include "slotkit/SlotMachineBuild.h"

#include "engine/GameData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "slotkit/SlotConfigLoader.h"
#include "slotkit/SlotGame.h"
#include "slotkit/UISGReel.h"
#include "slotkit/VexaObjectPool.h"

namespace Vexa {

namespace {

constexpr gild::Vec2 kBadgeSize = {68, SlotGame::kBadgeStep};
constexpr float kBadgeReach = 515.0f + kBadgeSize.x / 2; // outer edge of the badge columns
constexpr float kFramePad = 40.0f;                       // frame rim around the window and badges

float Step(const SlotGame& g) {
    return static_cast<float>(g.SymbolSize + g.MarginSize);
}

gild::Vec2 WindowSize(const SlotGame& g) {
    const float step = Step(g);
    return {static_cast<float>(g.ReelCount) * step, static_cast<float>(g.RowCount) * step};
}

gild::Image* Picture(gild::Node* parent, const std::string& name, const std::string& art,
                     gild::Vec2 position, gild::Vec2 size, bool sliced) {
    gild::Image* image =
        gild::ui::Image(parent, name, gild::Resources::LoadSprite(art), position, size, sliced);
    // The pictures are decoration, so they must not catch pointer input meant for controls.
    image->raycastTarget = false;
    return image;
}

} // namespace

// The badge columns set a minimum width: 515 + 34 = 549 units each side, plus the rim, gives 1178.
// Five reels at step 200 reach only 500, so the width stays 1178; a window wider than 1098 widens
// the cabinet.
gild::Vec2 MachineSize(const SlotGame& game) {
    const gild::Vec2 window = WindowSize(game);
    const float width = std::max(window.x / 2, kBadgeReach) * 2 + kFramePad * 2;
    return {width, window.y + kFramePad * 2};
}

SlotGame* BuildSlotMachine(gild::Node* parent, const std::string& machineFile) {
    // Must come before LoadSlotConfig: without a pool a symbol stores only its path and gets no
    // picture template.
    VexaObjectPool::instance(); // symbols register their pictures with it as they load
    gild::Node* root = gild::ui::Group(parent, "SlotGame");
    auto* game = root->Add<SlotGame>();
    // A throw may leave the game half filled, so the whole root goes with it and the caller gets
    // null.
    try {
        LoadSlotConfig(gild::GameData::Content("slotkit/" + machineFile), *game,
                       [](const std::string& path) { return gild::Resources::Exists(path); });
    } catch (const std::exception& e) {
        gild::Log::Error("slot machine {} cannot be built: {}", machineFile, e.what());
        root->Destroy();
        return nullptr;
    }
    if (game->seeding == RandomSeeding::Session) {
        // A new sequence each visit: the engine-wide generator is seeded from the clock,
        // or from --seed, which then reproduces the session.
        game->SeedSources(gild::Random::Stream().Next());
    }
    const gild::Vec2 window = WindowSize(*game);
    const gild::Vec2 cabinet = MachineSize(*game);
    gild::UiRect(root)->SetSize(cabinet.x, cabinet.y);
    const float step = Step(*game);

    Picture(root, "Frame", "slotkit/machine/reel_frame", {0, 0}, cabinet, true);
    for (int x = 0; x < game->ReelCount; ++x) {
        // Same column centres as RepositionSymbols, so each drum sits behind its reel: five reels
        // at step 200 give -400, -200, 0, 200, 400.
        const float cx =
            -(static_cast<float>(game->ReelCount) - 1) * step / 2 + static_cast<float>(x) * step;
        Picture(root, "Drum" + std::to_string(x), "slotkit/machine/reel_column", {cx, 0},
                {static_cast<float>(game->SymbolSize) + static_cast<float>(game->MarginSize) * 0.6f,
                 window.y - static_cast<float>(game->MarginSize) * 0.2f},
                true);
    }
    gild::Node* win = gild::ui::Group(root, "Window", {0, 0}, window);
    win->Add<gild::Mask>()->showMaskGraphic = false;
    // Set before SetReelCount, since reels fall back to the root when this is null and would then
    // escape the mask.
    game->reelWindow = win;
    // Subtracting one margin makes the overlay span from the top symbol's upper edge to the bottom
    // symbol's lower edge: 3 rows of 160 with margin 20 give 540 - 20 = 520.
    game->columnTemplate = VexaObjectPool::PictureTemplate(
        "slotkit/machine/wildfc_column",
        {static_cast<float>(game->SymbolSize), window.y - static_cast<float>(game->MarginSize)});
    // Passing the count back is not a no-op: this call creates and fills the reels.
    game->SetReelCount(game->ReelCount);
    Picture(root, "Shade", "slotkit/machine/window_shade", {0, 0}, window, false);

    gild::Node* lineNode = gild::ui::Group(root, "Line", {0, 0}, {0, 0});
    auto* line = lineNode->Add<gild::Polyline>();
    line->thickness = 9;
    line->join = gild::Polyline::Join::Round;
    line->roundCaps = true;
    game->line = line;

    gild::Image* badge =
        Picture(root, "MarkerTemplate", "slotkit/machine/line_badge", {0, 0}, kBadgeSize, false);
    gild::Text* number =
        gild::ui::Text(&badge->node(), "Text", "", {0, 1}, {kBadgeSize.x, kBadgeSize.y - 2}, 32,
                       gild::Color::White, gild::FontFace::SansBold);
    number->shadow = true;
    number->shadowColor = gild::Color(0, 0, 0, 0.75f);
    // Only a template for the line badges, so it stays hidden itself.
    badge->node().SetActive(false);
    game->prefMarker = &badge->node();

    // Sixteen units larger than a badge, so the frame shows 8 units around each side.
    game->imgSelection = Picture(root, "Selection", "slotkit/machine/line_select", {0, 0},
                                 {kBadgeSize.x + 16, kBadgeSize.y + 16}, false);
    return game;
}

} // namespace Vexa
