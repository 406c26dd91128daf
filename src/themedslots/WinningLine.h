#pragma once
// WinningLine: one pay line of a themed slot (the line slot and the zombie slot).
//
// A line has one symbol detector on each of the five reels. It sits under its machine's
// `Lines` element, so it becomes enabled once the reels have stopped; 0.5 s later it
// compares its detectors from the left: a symbol matches the first reel's when the tags are
// equal or it is a "wild". A run of three or more wins: the highlight shows, the machine's
// win flag is raised and the run's multiplier (its length × the tier's multiplier per
// symbol) is added to the machine's sum. The machine pays bet + bet × sum.
//
//   first reel's tag  Priority  per symbol of the run
//   "1", "2", "3"     "Low"     0.1
//   "4", "5", "6"     "Medium"  0.3
//   "7", "8"          "High"    0.5
//
// A run that starts on a "wild" counts wilds only and keeps the tier of the line's last
// win (a line that never had a tier adds nothing; the win still returns the stake).

#include "engine/Behaviour.h"

#include <array>
#include <string>
#include <string_view>

namespace gild {

class Animator;
class Detector;
class Node;
class SlotMachineCore;

class WinningLine : public Behaviour {
public:
    /// This line's detector on each reel, left to right.
    std::array<Detector*, 5> Ds{};
    /// The highlight shown while the line has won.
    Node* sp = nullptr;
    /// Length of the run of matching symbols from the left.
    int streak = 1;
    /// The line's animation (taken from its own node) and the switch turned on 3 s after
    /// a win.
    Animator* lineanim = nullptr;
    std::string animationname = "Shine";
    /// Tier of the line's last win: "Low", "Medium", "High", or empty before the first.
    std::string Priority;
    /// The symbol the run was made of, and the line's multiplier on its last win.
    std::string IconName;
    float points = 0;
    /// Not 0: a line of the line slot (SlotGameManager); 0: of the zombie slot.
    int newSlot = 1;
    /// The machine the line reports its wins to.
    SlotMachineCore* machine = nullptr;
    /// This spin's check: done, won, and the multiplier in tenths (exact, for the payout).
    bool checked = false;
    bool won = false;
    int tenths = 0;

    /// Hides the highlight.
    void hidesp();

    /// The multiplier per symbol of a tier ("Low" 0.1, "Medium" 0.3, "High" 0.5, else 0),
    /// and the tier of a first-reel tag (empty for a tag outside the table).
    static float TierMultiplier(std::string_view priority);
    /// The same multiplier in tenths (1, 3, 5, else 0).
    static int TierTenths(std::string_view priority);
    static std::string_view TierOf(std::string_view tag);

    void OnStart() override;
    void OnEnable() override;

private:
    void checkresult();
    void newanimation();
};

} // namespace gild
