#pragma once
// MiniGameSummary: how a mini-game visit pays and ends. Every prize is stored the moment it
// is won (gold under "NewAllGold", gems under "Gems", through the saturating wallet), so a
// quit or a crash mid-visit keeps it; the visit ends with a panel that says what it paid
// ("You won 21,000 gold and 9 gems"; the same numbers go to the log and are the ones
// stored) for a few seconds, then moves on. Continue, Space or Escape move on at once.

#include "engine/Behaviour.h"

#include <functional>

namespace gild {

class Node;
class Text;

class MiniGameSummary : public Behaviour {
public:
    Node* panel = nullptr; ///< hidden until the visit ends
    Text* text = nullptr;
    float seconds = 3.0f;

    /// Stores a prize of gold or gems at once.
    static void PayGold(int gold);
    static void PayGems(int gems);

    /// Shows what the visit paid, then runs `next` after `seconds` (or on Continue).
    void Finish(int gold, int gems, std::function<void()> next);
    /// Moves on now (Continue).
    void Next();
    bool Finished() const { return finished_; }

    /// The panel over `canvas`, hidden, with its Continue control and keys.
    static MiniGameSummary* Build(Node* canvas);

private:
    std::function<void()> next_;
    bool finished_ = false;
    bool moved_ = false;
};

} // namespace gild
