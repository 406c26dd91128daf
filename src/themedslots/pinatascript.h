#pragma once
// pinatascript: the piñata (scene 13). 3 to 6 taps; each pays a prize from the mini-game
// table and 2 to 4 gems, then the next piñata swings in. After the last tap the gold and
// gems won are added to "NewAllGold" and "Gems" and scene 0 opens.
//
//   Tap → +0.5 s "MoreCoins1" → +1 s "MoreCoins2" (gems) → +2 s "again"
// Taps count only while the tap control `bttn` shows.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <array>

namespace gild {

class AudioSource;
class MiniGameSummary;
class Node;
class Text;

class pinatascript : public Behaviour {
public:
    /// Says what the visit paid before it moves on (set in the scene).
    MiniGameSummary* summary = nullptr;
    Node* rope = nullptr;
    Node* bttn = nullptr;
    Node* Effects = nullptr;
    Node* Effects1 = nullptr;
    Node* Effects2 = nullptr;
    Node* GemsEffect = nullptr;
    Node* Sounds = nullptr;
    std::array<Node*, 4> Pinatas{};
    Text* coinstext = nullptr;
    Text* SpinsText = nullptr;
    Text* GemsText = nullptr;
    Text* Winamounttext = nullptr;
    Text* leveltext = nullptr;
    int coins = 0;
    int gems = 0;
    int spins = 0;
    int r = 0;
    AudioSource* audio = nullptr;
    AudioClipPtr winningsound;
    /// The prize of the last tap.
    int lastPrize = 0;

    void Tap();

    void OnStart() override;

private:
    void MoreCoins1();
    void MoreCoins2();
    void again();
    Routine CoinsText();
    RoutineHandle coinsText_;
};

} // namespace gild
