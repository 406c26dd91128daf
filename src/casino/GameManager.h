#pragma once
// GameManager: the casino hub. It opens the game chooser or the game that was open last,
// mirrors the gold wallet into `playerGoldInt` every frame, shows gems, players online and
// each game's level, the colour wheel's result screens, the congratulation effect and the
// shop pop-up, and switches the hub's sound.
//
// Games are numbered 1 to 4: 1 colour wheel, 2 coin flip, 3 dice, 4 lucky spinner; the
// arrays below hold game n at index n - 1.

#include "casino/BetRules.h"
#include "engine/Behaviour.h"
#include "engine/Routine.h"

#include <array>
#include <functional>
#include <string>

namespace gild {

class Image;
class InputField;
class Node;
class Text;

class GameManager : public Behaviour {
public:
    /// The hub of the current hub scene (the first that started; cleared when it goes).
    static GameManager* instance;
    /// Mirror of the gold wallet ("NewAllGold", default 50000), refreshed every frame and
    /// by every wallet change of the games.
    static int playerGoldInt;
    /// 0: no game open (the chooser shows); n: game n was opened last and reopens.
    static int gameopen;

    // --- set by the scene ---------------------------------------------------------------
    InputField* inputField = nullptr; // the colour wheel's bet field
    Node* goldScrn = nullptr;         // the colour wheel's win screen
    Node* LoseScrn = nullptr;         // the colour wheel's lose screen
    Node* Menu = nullptr;             // the hub's top menu, hidden while a game is open
    Node* dicesbttn = nullptr;        // navigation groups of the colour wheel's panel,
    Node* slotbttns = nullptr;        // hidden while its round runs and shown again when
    Node* CoinsGameBttns = nullptr;   // the result screens close
    Node* gameselectScrn = nullptr;   // the game chooser
    Node* shopPopUp = nullptr;        // "not enough gold": shown by every game
    Node* PiratesComingSoon = nullptr;
    std::array<Node*, 4> Games{};          // the game panels
    std::array<Node*, 4> congratsEffect{}; // the four parts of the congratulation effect
    std::array<Text*, 4> leveltext{};
    std::array<Image*, 4> levelbarImage{};
    std::array<Text*, 4> PlayersOnlinetext{};
    std::array<Text*, 4> GemsText{};
    std::array<Text*, 4> goldTexts{}; // wallet label of each panel
    /// Each panel's navigation (back button): hidden while that game's round runs, so a
    /// round is never left half-played.
    std::array<Node*, 4> panelNav{};
    /// Each game's way of closing its result screen: true when one showed and is now
    /// closed. The back key uses it, so a finished round never blocks the way out.
    std::array<std::function<bool()>, 4> resultClosers{};
    /// Each game's main action (Space, Enter, gamepad A): its spin, flip, roll or pull,
    /// when its controls show.
    std::array<std::function<void()>, 4> mainActions{};
    Node* rewardpanel = nullptr;
    Node* notice = nullptr; // a short message for the player
    Text* noticeText = nullptr;

    // --- state --------------------------------------------------------------------------
    std::array<int, 5> GamesLevel{}; // level of game n in slot n (slot 0 unused)
    int gems = 0;
    int playeronline = 0;

    // --- controls -----------------------------------------------------------------------
    /// Opens game check + 1 (check 0 to 3).
    void SelectGame(int check);
    /// Back from a game panel to the chooser; refused while that game's round runs. A
    /// result screen that shows is closed on the way: its round is over.
    void BackToGames();
    /// The back key: closes what is on top (the shop pop-up, then a game, then the casino).
    void Back();
    /// The main key: the open game's main action.
    void MainAction();
    /// Closes the colour wheel's result screens; the wheel shows its bet panel again.
    void goldScrnToggle();
    /// Shows the congratulation effect for 5 s (each call hides it 5 s later).
    void CongratsEffectToggle();
    /// 1 turns the hub's sound on, 2 off; other values do nothing.
    void SoundCaller(int check);
    void ShopPopUpToggle(bool check);
    /// To the coin shop (scene 11), through the loading screen; the shop's back button
    /// comes back to this scene, with the same game open, through "LastScene" (the hub's
    /// own scene index). Every "+" on a wallet goes there.
    void GotoShop();
    /// Loads scene `l` at once; 0 and 1 (leaving the casino) forget the open game. Refused
    /// while a round is in play.
    void newleve(int l);
    void Pirates_ComingSoon(bool value);
    void rewardpanelOff();
    /// Shows each game's saved level and bar.
    void levelsystem();
    /// A round of game n was played: its bar gains a tenth; a full bar is the next level.
    void Game1Spin() { AdvanceLevel(1); }
    void Game2Spin() { AdvanceLevel(2); }
    void Game3Spin() { AdvanceLevel(3); }
    void Game4Spin() { AdvanceLevel(4); }
    /// Tells the player why a round did not start: the shop pop-up for a balance that does
    /// not cover the bet, a short message otherwise.
    void RefuseRound(RoundCheck check, const BetRules& rules);
    /// Shows a message at the bottom of the screen for 2.5 s.
    void ShowNotice(const std::string& text);

    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void AdvanceLevel(int game);
    void ShowLevel(int game, float fill);
    void MirrorGold();
    Routine HideCongratsLater();
    Routine HideNoticeLater();
    RoutineHandle noticeRoutine_;
};

} // namespace gild
