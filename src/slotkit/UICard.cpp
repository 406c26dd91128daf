/*
 * Draws a card's face from a suit and a rank, and turns the card over in small steps. Flip only
 * arms the turn; OnFrame then feeds frame times to FlipStep, which swaps the side through SetSide
 * half-way and clears InFlipping at the end. Images and labels that are null are skipped.
 */
#include "slotkit/UICard.h"

#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace Vexa {

namespace {

std::string RankText(int32_t number) {
    switch (number) {
    case 1:
        return "A";
    case 11:
        return "J";
    case 12:
        return "Q";
    case 13:
        return "K";
    default:
        return std::to_string(number);
    }
}

} // namespace

void UICard::OnWake() {
    tr = &node();
    SetSide(true);
}

void UICard::OnFrame() {
    if (InFlipping) {
        FlipStep(gild::Time::Delta());
    }
}

int32_t UICard::GetIndexof52() const {
    // Inverse of SetSymbolNumber(index): suit 1 with number 1 gives 1 + 13 - 1 = 13, which splits
    // back into 13 / 13 = 1 and 13 % 13 + 1 = 1.
    return Number + 13 * static_cast<int32_t>(Symbol) - 1;
}

void UICard::SetSymbolNumber(int32_t index) {
    SetSymbolNumber(static_cast<CardType>(index / 13), index % 13 + 1);
}

void UICard::SetSymbolNumber(CardType suit, int32_t number) {
    Symbol = suit;
    Number = number;
    // The mask keeps the index within the four sprites, whatever value was cast to CardType.
    const gild::SpriteRef& picture = Sprites[static_cast<size_t>(suit) & 3];
    // Red suits in the house ruby, black ones in night purple: still red and black.
    const gild::Color ink = isRedColor(suit) ? gild::Color(1, 0, 0, 1) : gild::Color(0, 0, 0, 1);
    for (gild::Image* icon : {IconCenter, IconTopLeft, IconBottomRight}) {
        if (icon) {
            icon->sprite = picture;
            icon->color = ink;
        }
    }
    for (gild::Text* label : {NumberTopLeft, NumberBottomRight}) {
        if (label) {
            label->SetText(RankText(number));
            label->color = ink;
        }
    }
}

bool UICard::isRedColor(CardType suit) {
    return suit == CardType::Heart || suit == CardType::Diamond;
}

void UICard::SetSide(bool front) {
    FrontSide = front;
    if (Front) {
        Front->node().SetActive(front);
    }
    if (Back) {
        Back->node().SetActive(!front);
    }
}

void UICard::Flip() {
    if (InFlipping) {
        return;
    }
    FlippingAge = 0.0f;
    InFlipping = true;
}

void UICard::FlipStep(float dt) {
    const float half = FlippingPeriod / 2;
    // Holds for the one step that crosses the half, however long dt is, so a flip swaps the side
    // once. The test needs the age from before this step.
    if (FlippingAge < half && FlippingAge + dt >= half) {
        SetSide(!FrontSide);
    }
    FlippingAge += dt;
    float angle = 0.0f;
    if (FlippingAge > FlippingPeriod) {
        InFlipping = false;
    } else {
        // A triangle from 0 to 90 degrees and back: with a period of 0.6, age 0.15 gives a = 0.5
        // and 45 degrees, age 0.3 gives 90, age 0.45 gives 45 again.
        const float a = std::fmod(FlippingAge * 2 / FlippingPeriod, 2.0f);
        angle = (1 - std::fabs(a - 1)) * 90.0f;
    }
    // A turn about the vertical axis, as the flat UI shows it: the card narrows.
    node().localRotation = gild::Quat::Euler(0, angle, 0);
    node().localScale.x = std::cos(angle * 3.14159265f / 180.0f);
}

} // namespace Vexa
