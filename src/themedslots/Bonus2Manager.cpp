/*
 * Plays a watch-and-remember round: OnEnable locks the buttons and starts Reveal, which flashes
 * the gold and then unlocks them for a single guess. `r` links the two halves, because the value
 * drawn for the last flash is the one guess() compares with. After the guess, Bonusfalse runs on a
 * delay, requests the stored scene and swaps the panels back.
 */
#include "themedslots/Bonus2Manager.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "shell/SavedKeys.h"

namespace gild {

namespace {
void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}
} // namespace

void Bonus2Manager::OnEnable() {
    count = 0;
    SetButtons(false);
    StartRoutine(Reveal());
}

Routine Bonus2Manager::Reveal() {
    while (count < 5) {
        co_await Seconds(0.8f);
        // Each round draws independently, so the same box can come up twice in a row. Nothing
        // changes `r` after the fifth draw.
        r = Random::Range(0, kBoxes);
        for (int i = 0; i < kBoxes; ++i) {
            const auto k = static_cast<size_t>(i);
            Show(BoxClose[k], false);
            Show(BoxGold[k], i == r);
            Show(BoxOpen[k], i != r);
        }
        co_await Seconds(0.5f);
        for (size_t k = 0; k < kBoxes; ++k) {
            Show(BoxClose[k], true);
            Show(BoxOpen[k], false);
            Show(BoxGold[k], false);
        }
        ++count;
    }
    SetButtons(true);
}

void Bonus2Manager::guess(int n) {
    // The range test must come first, since `n` indexes the array in the later tests. The count
    // test refuses taps while the flashes still run.
    if (n < 0 || n >= kBoxes || count < 5 || !buttons[static_cast<size_t>(n)] ||
        !buttons[static_cast<size_t>(n)]->interactable) {
        return;
    }
    const auto g = static_cast<size_t>(r);
    if (n == r) {
        if (infotext) {
            infotext->SetText("Well Done!");
        }
        Show(BoxGold[g], true);
        Show(BoxClose[g], false);
        Show(wintext, true);
        saved::AddTo(saved::Credit, saved::Credit.boxGuessBonus, kPrize);
        Log::Info("winnnnnnnnn");
    } else {
        if (infotext) {
            infotext->SetText("Wrong Box");
        }
        // A wrong guess opens two boxes: the tapped one, empty, and box `r` with the gold.
        Show(BoxOpen[static_cast<size_t>(n)], true);
        Show(BoxGold[g], true);
        Show(BoxClose[static_cast<size_t>(n)], false);
        Show(BoxClose[g], false);
        Log::Info("loseeee");
    }
    // Locking at once keeps a second tap during the 3 s wait from paying again, because guess()
    // tests `interactable`.
    SetButtons(false);
    CallLater(&Bonus2Manager::Bonusfalse, 3.0f);
}

void Bonus2Manager::Bonusfalse() {
    Scenes::Load(saved::Get(saved::lastscene, saved::lastscene.backAction));
    if (infotext) {
        infotext->SetText("Tap the Box with the Gold In");
    }
    Show(BoxGold[static_cast<size_t>(r)], false);
    Show(wintext, false);
    Show(MainPanel, true);
    Show(BonusPanel, false);
}

void Bonus2Manager::SetButtons(bool on) {
    for (Button* b : buttons) {
        if (b) {
            b->interactable = on;
        }
    }
}

} // namespace gild
