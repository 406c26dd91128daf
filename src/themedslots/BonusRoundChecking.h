#pragma once
// BonusRoundChecking: opens a bonus round when three or more "bonus" symbols show anywhere
// on the line slot's fifteen visible positions.
//
// It sits under the slot's `Lines`, so it is enabled with the pay lines after every spin;
// 0.5 s later it counts the detectors. On three or more, and only once per spin (the line
// slot's Spin clears `bonusonetime`), it restarts the announcement and 3 s later shows the
// first of `BonusPanels` in place of the slot's main panel. The line wins of the same spin
// are paid as usual meanwhile.

#include "engine/Behaviour.h"

#include <array>
#include <vector>

namespace gild {

class Detector;
class Node;

class BonusRoundChecking : public Behaviour {
public:
    /// One detector per visible position (three rows on five reels).
    std::array<Detector*, 15> Ds{};
    Node* MainPanel = nullptr;
    /// The announcement, restarted by hiding and showing it.
    Node* Bonusimage = nullptr;
    /// The bonus round panels of this machine; the first entry is the one opened.
    std::vector<Node*> BonusPanels;
    /// Bonus symbols counted on this spin.
    int streak = 0;
    /// Rounds opened since the last spin (class-wide; the line slot's Spin sets it to 0).
    static int bonusonetime;

    void OnEnable() override;

private:
    void checkresult();
    void BonusActive();
};

} // namespace gild
