#pragma once
// Bonus2Manager: the box guess, a bonus round of the line slot. Ten boxes flash the hidden
// gold five times, each time in a new box (0.8 s closed, 0.5 s open); the gold stays in
// the box of the fifth flash and the boxes become tappable. A right guess adds 10000 to the
// stored credit ("Credit"); either way the boxes lock, and 3 s later the scene stored under
// "lastscene" (default 1) is loaded and the panel is reset for its next use.
//
// The box guess pays into the stored credit, not into the line slot's credit in memory;
// the slot reads the stored value again when its scene loads.

#include "engine/Behaviour.h"

#include <array>

namespace gild {

class Button;
class Node;
class Text;

class Bonus2Manager : public Behaviour {
public:
    static constexpr int kBoxes = 10;
    static constexpr int kPrize = 10000;

    std::array<Node*, kBoxes> BoxOpen{};  ///< the open empty box
    std::array<Node*, kBoxes> BoxClose{}; ///< the closed box
    std::array<Node*, kBoxes> BoxGold{};  ///< the open box with the gold
    std::array<Button*, kBoxes> buttons{};
    Text* infotext = nullptr;
    Node* wintext = nullptr;
    Node* BonusPanel = nullptr;
    Node* MainPanel = nullptr;
    /// The box that holds the gold, and the reveal rounds done.
    int r = 0;
    int count = 0;

    /// The tap on box `n` (0 to 9); refused while the boxes are locked.
    void guess(int n);

    void OnEnable() override;

private:
    Routine Reveal();
    void Bonusfalse();
    void SetButtons(bool on);
};

} // namespace gild
