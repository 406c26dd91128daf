#pragma once
// Game4Spinner: the lucky spinner's reels (game 4). A pull starts three reels that each
// flicker through 40 random symbols, one every 0.1 s, and stop on the last; when the third
// stops, Game4Manager pays the stops by the pay table.

#include "casino/BetField.h"
#include "casino/TableRound.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <array>
#include <string>

namespace gild {

class Node;

class Game4Spinner : public Behaviour {
public:
    static Game4Spinner* instance;
    static constexpr int kPicks = 40;
    static constexpr float kPickSeconds = 0.1f;

    /// The symbol each reel stopped on last (0 to 6), and its image's name.
    static int holder1ImageIndex, holder2ImageIndex, holder3ImageIndex;
    static std::string num1, num2, num3;
    /// The stop of reel 0 to 2 (holder1ImageIndex ...): the symbol it shows at rest.
    static int& StopIndex(int reel);

    /// The symbol images of each reel, by symbol index (the same order on all three).
    std::array<Node*, 7> ImagesHolder1{}, ImagesHolder2{}, ImagesHolder3{};
    Node* handleUp = nullptr;
    Node* handleDown = nullptr;
    Node* game4panel = nullptr; // the bet panel, hidden while the reels run
    Node* nav = nullptr;        // the panel's way out, hidden while the reels run
    int CoinsSelected = 100;    // the bet of the current round

    /// The round start: refused while the reels run, with the shop pop-up when the
    /// balance does not cover the bet. True when the reels started.
    bool LuckySpinner();
    /// Raises the handle and writes "100" into the field.
    void ResetGame();
    /// After a result: the handle comes up and the buttons come back.
    void CloseResult();
    void MinInputField() { Bet().Min(); }
    void MaxInputField() { Bet().Max(); }
    void gold100InputField() { Bet().Gold100(); }
    void gold200InputField() { Bet().Gold200(); }
    void gold300InputField() { Bet().Gold300(); }
    void MinusBet() { Bet().Minus(); }
    void PlusBet() { Bet().Plus(); }
    /// The quick bet: 200 and pull.
    void AutoBet();

    bool running() const { return reelsRunning_ > 0; }
    /// True while the last round's win or lose screen shows: a pull waits until it is
    /// closed, so a new round never runs under an old result.
    bool resultShowing() const;
    void RaiseHandle(bool up);
    BetField Bet();

    void OnStart() override;
    void OnDestroy() override;

    /// The pull from its charge until its payout is stored.
    TableRound& round() { return round_; }

private:
    Routine Reel(int reel);
    std::array<Node*, 7>& Holder(int reel);
    int reelsRunning_ = 0;
    TableRound round_{4};
};

} // namespace gild
