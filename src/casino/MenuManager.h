#pragma once
// MenuManager: a gold label that follows the wallet every frame, and a shop panel switch.

#include "engine/Behaviour.h"

namespace gild {

class AudioSource;
class Node;
class Text;

class MenuManager : public Behaviour {
public:
    float amount = 0;
    Text* amountext = nullptr;
    Node* HomePanel = nullptr;
    Node* ShopPanel = nullptr;
    AudioSource* bttnsound = nullptr;

    void shopOnOff(bool value);
    void levelsactive();

    void OnStart() override;
    void OnFrame() override;

private:
    void ReadAmount();
};

} // namespace gild
