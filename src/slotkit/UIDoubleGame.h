#pragma once
// UIDoubleGame: the double-up card game offered after a winning game. The game's win is
// at stake on a face-down card: guess its colour (pays x2) or its suit (pays x4), up to
// SelectCountMax times in a row, or take the amount. A wrong guess loses the whole stake.
// The change of the stake is reported to the slot screen (OnDoubleGameEnd). The title and
// the offers tell a guess's outcome only once the card has turned: "Right! Win 20.0
// Credits" or "Wrong! 10.0 Credits lost".
//
// A 52-card deck is shuffled per game; five drawn cards show face up in the history row,
// the centre card and the deck card face down: seven cards at the start and one more per
// further turn, so a game uses at most 11 cards and never one twice.
//
// Clips of `animator`: "Show" (the dialog pops in), "Move" (the centre card slides into
// the history row; ends by calling CardMoveAnimationEnd), "Hide" (the dialog shrinks away;
// ends by calling Hide) and "Normal" (at rest).

#include "engine/Behaviour.h"
#include "engine/RoundInPlay.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace gild {
class Animator;
class Button;
class Image;
class Text;
} // namespace gild

namespace Vexa {

class UICard;

class UIDoubleGame : public gild::Behaviour {
public:
    static UIDoubleGame* instance;

    gild::Image* Dialog = nullptr;
    gild::Text* Title = nullptr;
    UICard* CardDeck = nullptr;
    UICard* CardCenter = nullptr;
    std::array<UICard*, 5> CardsRight{};
    std::vector<gild::Button*> Buttons;
    gild::Image* DoubleBackground = nullptr;
    gild::Image* QuadBackground = nullptr;
    gild::Text* DoubleText = nullptr;
    gild::Text* QuadText = nullptr;
    gild::Animator* animator = nullptr;
    int32_t SelectCountMax = 5;
    int32_t SelectCount = 0;
    float CoinStart = 0.0f;
    float CoinWins = 0.0f;
    std::vector<int32_t> Deck;
    int32_t CardIndexInDeck = 0;
    bool InShowResult = false;
    bool InputEnabled = true;

    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;

    /// Starts a game with `coin` at stake.
    static void Show(float coin);
    /// Colour guess: 0 red, any other value black.
    void OnButtonDouble(int32_t value);
    /// Suit guess (CardType).
    void OnButtonQuad(int32_t suit);
    /// Takes the amount at stake.
    void OnButtonTake();
    void CardMoveAnimationEnd();
    void Hide();

    /// The cards dealt this game, in order (for tests: at most 11, none twice).
    std::vector<int32_t> dealt;

private:
    void ShowResult(bool success, int multiplier);
    void EndGame(float delta);
    void RefreshTexts();
    void SetInput(bool on);
    int32_t NextCard();
    void PlayHide();
    void Settle(float delta);
    std::optional<gild::RoundInPlay> round_; // from Show until the change is reported
    enum class Verdict { None, Right, Wrong };
    Verdict verdict_ = Verdict::None; // the last guess, as the title tells it
    bool textsPending_ = false;       // the texts wait for the card to show its face
    float lost_ = 0.0f;               // the amount a wrong guess lost
};

} // namespace Vexa
