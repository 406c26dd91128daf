#pragma once
// Game3Manager: the dice table's bet field and win screen, and the buttons that open the
// face picker of each die. The table itself (cup, dice and their reading) drives the round;
// this manager only holds what the table's screens show.

#include "engine/Behaviour.h"

namespace gild {

class InputField;
class Node;
class Text;

class Game3Manager : public Behaviour {
public:
    static Game3Manager* instance;

    InputField* inputField = nullptr; // the bet field; "1000" when the manager starts
    Text* playerCollectedGold = nullptr;
    Node* goldScrn = nullptr;            // the win screen
    Text* scoretext = nullptr;           // the win amount on the win screen
    Node* dice1SelectionPanel = nullptr; // face picker of die 1
    Node* dice2SelectionPanel = nullptr; // face picker of die 2
    Node* dices = nullptr;               // the dice on the table, hidden while a picker is open

    /// Closes the win screen.
    void goldScrnToggle();
    /// Opens the face picker of die 1 (die 2) in place of the dice.
    void dice1Selector() { OpenPicker(dice1SelectionPanel); }
    void dice2Selector() { OpenPicker(dice2SelectionPanel); }

    void OnStart() override;
    void OnDestroy() override;

private:
    void OpenPicker(Node* picker);
};

} // namespace gild
