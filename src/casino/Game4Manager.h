#pragma once
// Game4Manager: the lucky spinner's bet field and result screens, and the evaluation of a
// round when the third reel stops.

#include "engine/Behaviour.h"

namespace gild {

class InputField;
class Node;
class Text;

class Game4Manager : public Behaviour {
public:
    static Game4Manager* instance;

    InputField* inputField = nullptr;
    Text* playerCollectedGold = nullptr;
    Node* goldScrn = nullptr;
    Node* losescr = nullptr;
    Text* scoretext = nullptr;
    Text* resultText = nullptr; // the winning line in words
    int tempScoreCount = 0;     // the bet that was evaluated
    int winningAmount = 0;

    /// Shows the win or lose screen of the three reels' stops on `bet` (the round has paid
    /// it by the same pay table).
    void ShowGoldScrn(int bet);
    void goldScrnToggle();

    void OnStart() override;
    void OnDestroy() override;
};

} // namespace gild
