#pragma once
// UICard: one playing card of the double-up game: its face (suit pictures and rank
// labels), its back, and a flip that turns it edge-on and back over FlippingPeriod,
// changing side half-way.
//
// Cards are numbered 0 .. 51: number + 13 x suit - 1 (0..12 clover ace..king, 13..25
// hearts, 26..38 spades, 39..51 diamonds). Hearts and diamonds are red.

#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"
#include "slotkit/SlotEnums.h"

#include <array>
#include <cstdint>

namespace gild {
class Image;
class Node;
class Text;
} // namespace gild

namespace Vexa {

class UICard : public gild::Behaviour {
public:
    gild::Node* tr = nullptr;
    gild::Image* Front = nullptr;
    gild::Image* IconCenter = nullptr;
    gild::Image* IconTopLeft = nullptr;
    gild::Image* IconBottomRight = nullptr;
    gild::Text* NumberTopLeft = nullptr;
    gild::Text* NumberBottomRight = nullptr;
    gild::Image* Back = nullptr;
    std::array<gild::SpriteRef, 4> Sprites; ///< suit pictures by CardType
    CardType Symbol = CardType::Clover;
    int32_t Number = 1; ///< 1 ace .. 13 king
    bool FrontSide = true;
    bool InFlipping = false;
    float FlippingAge = 0.0f;
    float FlippingPeriod = 0.6f;

    void OnWake() override;
    void OnFrame() override;

    int32_t GetIndexof52() const;
    void SetSymbolNumber(int32_t index);
    void SetSymbolNumber(CardType suit, int32_t number);
    static bool isRedColor(CardType suit);
    void SetSide(bool front);
    /// Starts a flip (ignored while one runs).
    void Flip();
    /// One frame of the flip lasting dt seconds.
    void FlipStep(float dt);
};

} // namespace Vexa
