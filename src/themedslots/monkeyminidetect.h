#pragma once
// monkeyminidetect: the mini-game symbol check of a slot screen. It sits under the slot's
// `Lines`, so it is enabled with the pay lines after every spin; 1 s later it counts two
// kinds of mini-game symbols among the fifteen positions and highlights them:
//
//   "monkeymini"   3 → panel variant 0, 4 → variant 1, 5 or more → variant 2
//   "monkeymini2"  3 → variant 1, 4 or more → variant 2   (worth one step more)
//
// With two or fewer of a kind its highlights go out again. The variants are children 0, 1
// and 2 of `minipanel`, each offering its mini-game.

#include "engine/Behaviour.h"
#include "engine/audio/AudioClip.h"

#include <array>

namespace gild {

class AudioSource;
class Detector;
class Node;

class monkeyminidetect : public Behaviour {
public:
    std::array<Detector*, 15> Ds{};
    std::array<Node*, 15> animated{};  ///< highlight of each position, first kind
    std::array<Node*, 15> animated2{}; ///< and second kind
    Node* minipanel = nullptr;         ///< at least three children: the variants
    int streak = 0;
    int streak2 = 0;
    AudioSource* audio = nullptr;
    AudioClipPtr freespinsound1, freespinsound2, freespinsound3;

    void OnEnable() override;

private:
    void checkstreak();
    void checkstreak2();
    void Open(size_t variant, const AudioClipPtr& sound);
    void HideAll(std::array<Node*, 15>& marks);
};

} // namespace gild
