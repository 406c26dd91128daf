/*
 * Ends a mini-game visit. Prizes go into the saved wallet through PayGold and PayGems as they are
 * won, while Finish only reports the totals it is given and pays nothing. The timer, Continue and
 * the layer's two callbacks all meet in Next, where finished_ and moved_ let the follow-up run
 * once.
 */
#include "themedslots/MiniGameSummary.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "shell/SavedKeys.h"
#include "themedslots/SlotScreenKit.h"

#include <string>

namespace gild {

void MiniGameSummary::PayGold(int gold) {
    if (gold != 0) {
        saved::AddTo(saved::NewAllGold, saved::NewAllGold.bonusMiniGames, gold);
    }
}

void MiniGameSummary::PayGems(int gems) {
    if (gems != 0) {
        saved::AddTo(saved::Gems, 0, gems);
    }
}

void MiniGameSummary::Finish(int gold, int gems, std::function<void()> next) {
    if (finished_) {
        return;
    }
    finished_ = true;
    next_ = std::move(next);
    Log::Info("Mini-game paid {} gold and {} gems", gold, gems);
    if (text) {
        // Zero still prints beside a prize: 500 gold and no gems reads "500 gold and 0 gems".
        const auto n = [](int v) { return FormatNumber(static_cast<int64_t>(v), "N0"); };
        text->SetText(gold > 0 || gems > 0
                          ? "You won\n" + n(gold) + " gold and " + n(gems) + " gems"
                          : "No prize this time.\nBetter luck on the next visit!");
    }
    if (panel) {
        panel->SetActive(true);
    }
    CallLater(&MiniGameSummary::Next, seconds);
}

// Does nothing before Finish, so an early key cannot end the visit, and drops a second call.
void MiniGameSummary::Next() {
    if (!finished_ || moved_) {
        return;
    }
    // Set before next_ runs, so a callback that comes back here returns at once.
    moved_ = true;
    CancelCalls();
    if (next_) {
        next_();
    }
}

MiniGameSummary* MiniGameSummary::Build(Node* canvas) {
    MiniGameSummary* s = canvas->Add<MiniGameSummary>();
    house::Panel p = house::MakePanel(canvas, "Summary", "Mini-game over", {640, 360});
    p.close->node().SetActive(false);
    house::Icon(p.body, "Coin", "coin", {-200, 60}, 72);
    house::Icon(p.body, "Gem", "gem", {200, 60}, 72);
    s->text = house::Label(p.body, "Text", "", {0, 0}, {560, 110}, house::TextRole::Header);
    slotkit_ui::Action(p.body, "Continue", 2, "Continue", {0, -110}, {240, 72}, [s] { s->Next(); });
    slotkit_ui::LayerOn(
        p.root, [s] { s->Next(); }, [s] { s->Next(); });
    s->panel = p.root;
    p.root->SetActive(false);
    return s;
}

} // namespace gild
