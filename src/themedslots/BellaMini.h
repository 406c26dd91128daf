#pragma once
// BellaMini: the card-pair game (scenes 12 "Bella Mini", 15 "Alice", 16 "BellNAntonie").
// Twelve cards face down against a countdown (30 s, 15 in scene 15): turning the two
// partner cards (ids 1 and 2) one right after the other, or the bonus card (id 5), wins
// 20,000 gold (120,000 in scene 15) and 2 to 4 gems; a wrong card resets the progress and
// 1 s later every card turns face down again.
//
//   win:      +1 s "Win" (pop-up, gold) → +0.5 s "MoreCoins1" → +1 s "MoreCoins2" (gems)
//             → +2 s "again": "NewAllGold" and "Gems" stored, then "Bella Mini" (from
//             scene 12) or scene 0
//   time-out: nothing stored; "BellNAntonie" (from scene 12) or "Alice"
// The countdown stops the moment the win is decided, so a win is never lost to the clock.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <array>
#include <vector>

namespace gild {

class AudioSource;
class MiniGameSummary;
class Node;
class Text;

class BellaMini : public Behaviour {
public:
    /// Says what the visit paid before it moves on (set in the scene).
    MiniGameSummary* summary = nullptr;
    // --- class-wide: shared by every card --------------------------------------------
    static int whichcard;    ///< partner card revealed last (0 after a reset, -1 after a visit)
    static int previouscard; ///< partner card revealed before it
    static int streak;       ///< partner cards revealed since the last reset
    static float timer;      ///< seconds left
    static int alicewin;     ///< 1 when the bonus card was revealed
    static int audioplay;    ///< 1 when a wrong card was revealed and its sound is due
    static int villan;       ///< 1 while a wrong card is open
    static BellaMini* instance;

    Node* Effects = nullptr;
    Node* Effects1 = nullptr;
    Node* Effects2 = nullptr;
    Node* GemsEffect = nullptr;
    Node* Sounds = nullptr;
    Node* popup = nullptr;
    Node* red = nullptr;
    Text* coinstext = nullptr;
    Text* timertext = nullptr;
    Text* GemsText = nullptr;
    Text* Winamounttext = nullptr;
    Text* leveltext = nullptr;
    int coins = 0;
    int gems = 0;
    AudioSource* audio = nullptr;
    AudioClipPtr winningsound, losesound, extrasound;
    /// For each of the six card pairs, its layout variants; one is shown per visit.
    std::array<std::vector<Node*>, 6> Pairs;
    int thissceneno = 12;

    /// True once the win is decided (the countdown has stopped).
    bool won() const { return won_; }

    void Alicewin() {}
    void Alicelose() {}

    void OnStart() override;
    void OnFrame() override;

private:
    void Win();
    void MoreCoins1();
    void MoreCoins2();
    void again();
    Routine CoinsText();
    void Play(const AudioClipPtr& clip);
    bool won_ = false;
    bool left_ = false;
};

} // namespace gild
