#pragma once
// ZombieMiniManager: the zombie pattern mini-game, the scene the zombie slot opens when its
// mini-game bar is full. Three SpriteMovingMini reels and 3 to 6 free spins; each spin
// pays a prize from the mini-game table (or, with `scenename` 9 or 10, the three symbols'
// digits summed × 1000) and 2 to 4 gems. When the spins are used up the gold and gems won
// are added to "NewAllGold" and "Gems" and scene `backscene` opens again. With `backscene`
// 2 a neon light chases round five lamps while the reels turn.
//
// One spin: spin → the reels stop → 0.5 s "PatternCheck" (the prize) → 0.5 s "MoreCoins1"
// → 1 s "MoreCoins2" (the gems) → 2 s "PanelOff" (the next spin, or the end of the visit).
// Every step is scheduled whatever the prize, so a prize of 0 never leaves the controls
// hidden.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <array>

namespace gild {

class AudioSource;
class Detector;
class Image;
class MiniGameSummary;
class Node;
class SpriteMovingMini;
class Text;

class ZombieMiniManager : public Behaviour {
public:
    /// Says what the visit paid before it moves on (set in the scene).
    MiniGameSummary* summary = nullptr;
    /// Fast steps every mini-game reel makes on its next spin (60 to 79).
    static int RandomValue;
    static ZombieMiniManager* instance;

    Node* bttns = nullptr; ///< the spin control, hidden while a spin is resolved
    Node* lines = nullptr; ///< the result line
    Node* Effects = nullptr;
    Node* MoreCoinseffect = nullptr;
    Node* MoreCoinseffect2 = nullptr;
    Node* GemsEffect = nullptr;
    Node* bareffect = nullptr;
    Node* PopUp = nullptr;
    std::array<Node*, 5> NeonImages{};
    Detector* D = nullptr; ///< its digit picks the neon lamp left on
    Image* bar = nullptr;
    int coins = 0;
    int freespins = 0;
    int scenename = 3;
    Text* coinstext = nullptr;
    Text* spinstext = nullptr;
    Text* Winamounttext = nullptr;
    Text* GemsText = nullptr;
    Text* leveltext = nullptr;
    std::array<SpriteMovingMini*, 3> sp{};
    AudioSource* audio = nullptr;
    AudioClipPtr spinsound, Winsound;
    std::array<Detector*, 3> detector{};
    int i = 0;
    int gems = 0;
    int d1 = 0, d2 = 0, d3 = 0;
    int backscene = 2;
    /// The prize of the last spin.
    int lastPrize = 0;

    /// The spin control: the reels start and a free spin is used.
    void SpinControl();
    void spin();

    /// A tag as a whole number, or 0 with a log line when it is not one.
    static int Digit(const std::string& tag);

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PatternCheck();
    void NeonActive();
    void MoreCoins1();
    void MoreCoins2();
    void PanelOff();
    Routine BarFill();
    Routine CoinsText();
    static void Restart(Node* n);
    bool spinning_ = false;
};

} // namespace gild
