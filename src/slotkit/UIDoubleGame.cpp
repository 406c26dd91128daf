/*
 * Runs the double-up round, in which the player guesses the colour or suit of a face-down card to
 * multiply a win. Show shuffles and deals, the guess buttons judge the centre card and pass the
 * outcome to ShowResult, and CardMoveAnimationEnd shifts the cards for another guess. A loss, the
 * last allowed guess or taking the credits ends the round through Settle, which reports the change
 * against CoinStart rather than the total. InShowResult blocks further choices from a guess until
 * the next cards are ready, or until the next Show once the round has ended.
 */
#include "slotkit/UIDoubleGame.h"

#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "slotkit/KitDialog.h"
#include "slotkit/SceneSlotGame.h"
#include "slotkit/UICard.h"
#include "slotkit/VexaAudioManager.h"

#include <cmath>
#include <numeric>

namespace Vexa {

UIDoubleGame* UIDoubleGame::instance = nullptr;

// Registers itself before going inactive, so the static Show can still find the hidden dialog.
void UIDoubleGame::OnWake() {
    instance = this;
    node().SetActive(false);
}

void UIDoubleGame::OnDestroy() {
    // A dialog that woke later may have taken over the pointer, which must then survive this one.
    if (instance == this) {
        instance = nullptr;
    }
}

void UIDoubleGame::Show(float coin) {
    UIDoubleGame* g = instance;
    if (!g) {
        return;
    }
    g->node().localPosition = {0, 0, 0};
    g->node().SetActive(true);
    // Drops a delayed PlayHide left from the previous round, which would otherwise close this one.
    g->CancelCalls();
    // CoinStart stays fixed for the round as the base of the settlement; CoinWins changes with
    // each guess.
    g->CoinStart = g->CoinWins = coin;
    g->InShowResult = false;
    g->SelectCount = 0;
    SceneSlotGame::uiState = 1;
    g->round_.emplace();
    g->Deck.resize(52);
    std::iota(g->Deck.begin(), g->Deck.end(), 0);
    // Fisher-Yates shuffle from the back: each pass settles position i - 1 and shrinks the open
    // part by one.
    for (size_t i = g->Deck.size(); i > 1; --i) {
        std::swap(g->Deck[i - 1],
                  g->Deck[static_cast<size_t>(gild::Random::Range(0, static_cast<int>(i)))]);
    }
    g->CardIndexInDeck = 0;
    g->verdict_ = Verdict::None;
    g->textsPending_ = false;
    g->dealt.clear();
    for (UICard* card : g->CardsRight) {
        if (card) {
            card->SetSymbolNumber(g->NextCard());
            card->SetSide(true);
        }
    }
    // Both are dealt face down; the centre card is the one being guessed, and its suit is already
    // fixed before the player chooses.
    for (UICard* card : {g->CardCenter, g->CardDeck}) {
        if (card) {
            card->SetSymbolNumber(g->NextCard());
            card->SetSide(false);
        }
    }
    g->RefreshTexts();
    if (g->animator) {
        g->animator->Play("Show");
    }
    g->SetInput(true);
}

// The index wraps, so a 53rd draw returns the first card of the same shuffle again; the list of
// dealt cards keeps every draw.
int32_t UIDoubleGame::NextCard() {
    const int32_t card = Deck[static_cast<size_t>(CardIndexInDeck % 52)];
    CardIndexInDeck += 1;
    dealt.push_back(card);
    return card;
}

// A loss is shown from lost_, because CoinWins is already zero by then. The offers go blank once
// SelectCount reaches its maximum; before that, 50 credits are offered as 100 and 200.
void UIDoubleGame::RefreshTexts() {
    if (Title) {
        switch (verdict_) {
        case Verdict::Right:
            Title->SetText("Right! Win <color=yellow>" + gild::FormatNumber(CoinWins, "#,##0.0") +
                           "</color> Credits");
            break;
        case Verdict::Wrong:
            Title->SetText("Wrong! <color=yellow>" + gild::FormatNumber(lost_, "#,##0.0") +
                           "</color> Credits lost");
            break;
        case Verdict::None:
            Title->SetText("Win <color=yellow>" + gild::FormatNumber(CoinWins, "#,##0.0") +
                           "</color> Credits");
            break;
        }
    }
    const bool more = SelectCount != SelectCountMax;
    if (DoubleText) {
        DoubleText->SetText(more ? "Double to \n<color=yellow>" +
                                       gild::FormatNumber(2 * CoinWins, "#,##0.0") +
                                       "</color> credits"
                                 : "");
    }
    if (QuadText) {
        QuadText->SetText(more
                              ? "Quadruple to \n<color=yellow>" +
                                    gild::FormatNumber(4 * CoinWins, "#,##0.0") + "</color> credits"
                              : "");
    }
}

void UIDoubleGame::SetInput(bool on) {
    InputEnabled = on;
    for (gild::Button* b : Buttons) {
        if (b) {
            b->interactable = on;
        }
    }
}

void UIDoubleGame::OnFrame() {
    // The texts tell the outcome only once the card shows its face.
    if (textsPending_ && !(CardCenter && CardCenter->InFlipping)) {
        textsPending_ = false;
        RefreshTexts();
    }
    // The pulse below runs only while a guess can be made; otherwise the backgrounds keep their
    // last level.
    if (!InputEnabled) {
        return;
    }
    const double t = gild::Time::Now();
    // A triangle wave with a period of one second: v runs from 0 to 2, and the level goes from 0.5
    // up to 0.75 at v = 1 and back. At t = 0.25, v is 0.5 and the level 0.625. The remainder is
    // taken in double so that a large time keeps its precision.
    const float v = static_cast<float>(std::fmod(2.0 * t, 2.0));
    const float level = 0.5f + 0.25f * (1.0f - std::fabs(v - 1.0f));
    for (gild::Image* bg : {DoubleBackground, QuadBackground}) {
        if (bg) {
            bg->color = gild::Color(level, level, level, 1);
        }
    }
}

void UIDoubleGame::OnButtonDouble(int32_t value) {
    VexaAudioManager::SoundPlay(0);
    if (!CardCenter) {
        return;
    }
    // Value 0 bets on red, any other value on black. Each colour holds 26 of the 52 cards, hence
    // the factor 2.
    const bool red = UICard::isRedColor(CardCenter->Symbol);
    ShowResult(value == 0 ? red : !red, 2);
}

void UIDoubleGame::OnButtonQuad(int32_t suit) {
    VexaAudioManager::SoundPlay(0);
    if (!CardCenter) {
        return;
    }
    ShowResult(static_cast<int32_t>(CardCenter->Symbol) == suit, 4);
}

void UIDoubleGame::OnButtonTake() {
    VexaAudioManager::SoundPlay(0);
    if (InShowResult) {
        return; // a guess is being resolved: it decides
    }
    SetInput(false);
    InShowResult = true;
    // Taking before any guess settles a change of 0, since CoinWins still equals CoinStart.
    Settle(CoinWins - CoinStart);
    PlayHide();
}

// Resolves one guess. Starting with 50, a right colour gives 100 and a right suit then 400, so the
// round settles +350; a wrong guess settles -50 however far the win had grown.
void UIDoubleGame::ShowResult(bool success, int multiplier) {
    if (InShowResult) {
        return;
    }
    if (success) {
        VexaAudioManager::SoundPlay(3);
    }
    InShowResult = true;
    SetInput(false);
    SelectCount += 1;
    if (CardCenter) {
        CardCenter->Flip();
    }
    verdict_ = success ? Verdict::Right : Verdict::Wrong;
    // The credits change at once, but the texts wait for OnFrame to see the flip finished, so they
    // don't give the card away.
    textsPending_ = true;
    if (success) {
        CoinWins *= static_cast<float>(multiplier);
        if (SelectCount < SelectCountMax) {
            // More guesses remain, so nothing is settled yet. Input stays locked until
            // CardMoveAnimationEnd runs, which happens immediately when there is no animator.
            if (animator) {
                animator->Play("Move");
            } else {
                CardMoveAnimationEnd();
            }
            return;
        }
        EndGame(CoinWins - CoinStart);
        return;
    }
    // Saved before CoinWins is cleared, for the text that names the lost credits.
    lost_ = CoinWins;
    CoinWins = 0.0f;
    EndGame(-CoinStart);
}

void UIDoubleGame::Settle(float delta) {
    if (SceneSlotGame::instance) {
        SceneSlotGame::instance->OnDoubleGameEnd(delta);
    }
    round_.reset();
}

void UIDoubleGame::EndGame(float delta) {
    Settle(delta);
    // The credits are already settled; only the closing waits, which leaves time to see the card
    // after its flip (0.6 s by default).
    CallLater(&UIDoubleGame::PlayHide, 1.5f);
}

void UIDoubleGame::PlayHide() {
    if (animator) {
        animator->Play("Hide");
    } else {
        Hide();
    }
}

void UIDoubleGame::CardMoveAnimationEnd() {
    if (animator) {
        animator->Play("Normal");
    }
    // Ascending order matters: each card reads its right neighbour before that one is overwritten,
    // so A B C D E becomes B C D E E. The last place then takes the card just guessed.
    for (size_t i = 0; i + 1 < CardsRight.size(); ++i) {
        if (CardsRight[i] && CardsRight[i + 1]) {
            CardsRight[i]->SetSymbolNumber(CardsRight[i + 1]->GetIndexof52());
        }
    }
    if (CardsRight[4] && CardCenter) {
        CardsRight[4]->SetSymbolNumber(CardCenter->GetIndexof52());
    }
    // The centre must copy the deck card before the deck draws a new one, or the card lying next
    // in line would be lost.
    if (CardCenter && CardDeck) {
        CardCenter->SetSymbolNumber(CardDeck->GetIndexof52());
    }
    if (CardDeck) {
        CardDeck->SetSymbolNumber(NextCard());
        CardDeck->SetSide(false);
    }
    // Ends any flip still running and undoes its turn and scale, so the new centre card lies flat
    // and face down before input returns.
    if (CardCenter) {
        CardCenter->InFlipping = false;
        CardCenter->node().localRotation = gild::Quat{};
        CardCenter->node().localScale = {1, 1, 1};
        CardCenter->SetSide(false);
    }
    SetInput(true);
    InShowResult = false;
}

void UIDoubleGame::Hide() {
    node().SetActive(false);
    // Settle has normally emptied this already; the repeated reset covers a dialog hidden without
    // a settlement.
    round_.reset();
    KitModalRecompute();
}

} // namespace Vexa
