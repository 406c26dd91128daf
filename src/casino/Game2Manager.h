#pragma once
// Game2Manager: the coin flip's bet field and win screen.

#include "engine/Behaviour.h"

namespace gild {

class InputField;
class Node;
class Text;

class Game2Manager : public Behaviour {
public:
    static Game2Manager* instance;

    InputField* inputField = nullptr;
    Text* playerCollectedGold = nullptr;
    Node* goldScrn = nullptr;
    int tempScoreCount = 0; // the last win
    Text* scoretext = nullptr;

    /// Shows the win of a flip that staked `bet`: twice the bet (the flip has paid it).
    void ShowGoldScrn(int bet);
    /// Closes the win screen.
    void goldScrnToggle();

    void OnStart() override;
    void OnDestroy() override;
};

} // namespace gild
