/*
 * Runs the casino hub's screen: the static gameopen, 0 or 1 to 4, decides whether the chooser or
 * one game panel shows. OnStart restores that state, loads gems and levels and fills the labels;
 * OnFrame then keeps the gold labels in step with the saved wallet. SelectGame and BackToGames
 * move between chooser and panel, and leaving is refused while RoundInPlay reports a round. Games
 * report played rounds through AdvanceLevel, and short messages go through ShowNotice.
 */
#include "casino/GameManager.h"

#include "casino/CasinoFormat.h"
#include "casino/LevelLoader.h"
#include "casino/SoundManager.h"
#include "casino/Spinner.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/RoundInPlay.h"
#include "engine/Saturating.h"
#include "engine/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "platform/Prefs.h"
#include "shell/SavedKeys.h"
#include "shell/TableGameRequest.h"

#include <algorithm>
#include <cmath>

namespace gild {

GameManager* GameManager::instance = nullptr;
int GameManager::playerGoldInt = 0;
// Static, so it outlives the hub object: when the scene is left for the shop and loaded again,
// OnStart reopens this game.
int GameManager::gameopen = 0;

namespace {
constexpr float kCongratsSeconds = 5.0f;
constexpr float kNoticeSeconds = 2.5f;

void Show(Node* n, bool on) {
    if (n) {
        n->SetActive(on);
    }
}
} // namespace

void GameManager::OnStart() {
    if (const int asked = TableGameRequest::Take()) {
        gameopen = asked; // chosen on the home screen
    }
    // Any number outside 1 to 4 falls back to the chooser. With gameopen 3, Games[2] shows, and
    // the other panels, the chooser and the menu are hidden.
    const bool reopen = gameopen >= 1 && gameopen <= 4;
    Show(gameselectScrn, !reopen);
    Show(Menu, !reopen);
    for (int i = 0; i < 4; ++i) {
        Show(Games[i], reopen && i == gameopen - 1);
    }
    if (!reopen) {
        gameopen = 0;
    }
    gems = saved::Get(saved::Gems, 0);
    for (Text* t : GemsText) {
        if (t) {
            t->SetText(FormatGold(gems));
        }
    }
    GamesLevel.fill(0);
    // The coin shop's back button returns here, to the game that is open.
    saved::Set(saved::LastScene, Scenes::Active().index);
    // The first hub to start keeps the slot. OnDestroy clears it only for its owner, so a second
    // hub going away cannot unset it.
    if (!instance) {
        instance = this;
    }
    levelsystem();
    saved::Set(saved::ShowShop, 0);
    if (inputField) {
        inputField->SetText("100");
    }
    if (saved::Get(saved::FirstTimePlaying, 0) != 1) {
        saved::Set(saved::FirstTimePlaying, 1);
    }
    MirrorGold();
    playeronline = Random::Range(10, 500);
    for (Text* t : PlayersOnlinetext) {
        if (t) {
            t->SetText(std::to_string(playeronline) + " online");
        }
    }
}

void GameManager::OnFrame() {
    MirrorGold();
}

void GameManager::MainAction() {
    // An empty std::function throws when called, so a game without an action is skipped. An open
    // pop-up also blocks the key.
    if (gameopen >= 1 && gameopen <= 4 && mainActions[gameopen - 1] &&
        !(shopPopUp && shopPopUp->activeSelf())) {
        mainActions[gameopen - 1]();
    }
}

void GameManager::Back() {
    if (shopPopUp && shopPopUp->activeSelf()) {
        ShopPopUpToggle(false);
    } else if (gameopen >= 1 && gameopen <= 4) {
        BackToGames();
    } else {
        newleve(1);
    }
}

void GameManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
    }
}

void GameManager::MirrorGold() {
    playerGoldInt = saved::Get(saved::NewAllGold, saved::NewAllGold.casinoHub);
    const std::string gold = FormatGold(playerGoldInt);
    for (Text* t : goldTexts) {
        // Runs every frame, so a label is rewritten only when its text differs.
        if (t && t->text() != gold) {
            t->SetText(gold);
        }
    }
}

void GameManager::SelectGame(int check) {
    if (check < 0 || check > 3) {
        return;
    }
    Show(gameselectScrn, false);
    Show(Games[check], true);
    gameopen = check + 1;
    Show(Menu, false);
}

void GameManager::BackToGames() {
    if (gameopen < 1 || gameopen > 4) {
        return;
    }
    if (RoundInPlay::Any()) {
        ShowNotice("Wait for the round to finish");
        return;
    }
    // A hidden navigation with no round in play can mean that a result screen is still up. The
    // closer must return true before the panel goes; without a closer, leaving is refused.
    Node* nav = panelNav[gameopen - 1];
    if (nav && !nav->activeSelf()) {
        const auto& closeResult = resultClosers[gameopen - 1];
        if (!closeResult || !closeResult()) {
            ShowNotice("Wait for the round to finish");
            return;
        }
    }
    Show(Games[gameopen - 1], false);
    for (Node* n : congratsEffect) {
        Show(n, false); // the celebration belongs to the game left behind
    }
    Show(gameselectScrn, true);
    Show(Menu, true);
    gameopen = 0;
}

void GameManager::goldScrnToggle() {
    Show(goldScrn, false);
    Show(LoseScrn, false);
    // A flag, not a call: the wheel's next physics step reads it, sets it back to 0 and shows the
    // bet panel.
    Spinner::reset = 1;
    Show(dicesbttn, true);
    Show(slotbttns, true);
    Show(CoinsGameBttns, true);
    if (SoundManager::instance) {
        SoundManager::instance->GameBgSound();
    }
}

void GameManager::CongratsEffectToggle() {
    for (Node* n : congratsEffect) {
        Show(n, true);
    }
    StartRoutine(HideCongratsLater());
}

Routine GameManager::HideCongratsLater() {
    co_await Seconds(kCongratsSeconds);
    for (Node* n : congratsEffect) {
        Show(n, false);
    }
}

void GameManager::SoundCaller(int check) {
    if (!SoundManager::instance) {
        return;
    }
    if (check == 1) {
        SoundManager::instance->PlaySound();
    } else if (check == 2) {
        SoundManager::instance->MuteSound();
    }
}

void GameManager::ShopPopUpToggle(bool check) {
    Show(shopPopUp, check);
}

void GameManager::GotoShop() {
    // The two values below are saved only once a load has started, so a refused visit leaves the
    // earlier return scene and shop flag as they were.
    if (!LevelLoader::instance || !LevelLoader::instance->EnableShopScrn()) {
        ShowNotice("The coin shop is closed today");
        return;
    }
    saved::Set(saved::ShowShop, 1);
    saved::Set(saved::LastScene, Scenes::Active().index);
}

void GameManager::newleve(int l) {
    if (RoundInPlay::Any()) {
        ShowNotice("Wait for the round to finish");
        return;
    }
    if (l == 0 || l == 1) {
        gameopen = 0;
    }
    if (!Scenes::Load(l)) {
        ShowNotice("That part of the casino is closed");
    }
}

void GameManager::Pirates_ComingSoon(bool value) {
    Show(PiratesComingSoon, value);
}

void GameManager::rewardpanelOff() {
    Show(rewardpanel, false);
}

void GameManager::levelsystem() {
    for (int n = 1; n <= 4; ++n) {
        GamesLevel[n] = saved::Get(saved::GameLevel, n, 0);
        ShowLevel(n, saved::Get(saved::GameBar, n, 0.0f));
    }
}

void GameManager::ShowLevel(int game, float fill) {
    if (Text* t = leveltext[game - 1]) {
        t->SetText("LEVEL " + std::to_string(GamesLevel[game]));
    }
    if (Image* bar = levelbarImage[game - 1]) {
        bar->SetFillAmount(fill);
    }
}

void GameManager::AdvanceLevel(int game) {
    if (game < 1 || game > 4) {
        return;
    }
    // Counted in tenths so that ten rounds always fill the bar, whatever float sums give.
    const float saved = saved::Get(saved::GameBar, game, 0.0f);
    // A saved 0.3 becomes 3 tenths plus 1, so the bar goes to 0.4; a saved 0.9 becomes 10 and
    // earns the next level. The clamp limits a stored value outside 0 to 1 first.
    const long tenths = std::lround(std::clamp(saved, 0.0f, 1.0f) * 10.0f) + 1;
    if (tenths < 10) {
        const float fill = static_cast<float>(tenths) / 10.0f;
        saved::Set(saved::GameBar, game, fill);
        ShowLevel(game, fill);
        return;
    }
    // Read from the save again, not from GamesLevel, and held at the top of the int range instead
    // of wrapping. The bar restarts empty.
    GamesLevel[game] = SaturatingAdd(saved::Get(saved::GameLevel, game, 0), 1);
    saved::Set(saved::GameLevel, game, GamesLevel[game]);
    saved::Set(saved::GameBar, game, 0.0f);
    ShowLevel(game, 0.0f);
}

void GameManager::RefuseRound(RoundCheck check, const BetRules& rules) {
    switch (check) {
    case RoundCheck::LowBalance:
        ShopPopUpToggle(true);
        break;
    case RoundCheck::OutOfRange:
        ShowNotice("Bets are " + FormatGold(rules.rangeMin) + " to " + FormatGold(rules.rangeMax));
        break;
    case RoundCheck::NoBet:
        ShowNotice("Enter your bet first");
        break;
    case RoundCheck::Start:
        break;
    }
}

void GameManager::ShowNotice(const std::string& text) {
    if (!notice) {
        return;
    }
    if (noticeText) {
        noticeText->SetText(text);
    }
    notice->SetActive(true);
    // Without this, a message shown 2 s after another would vanish 0.5 s later, when the first
    // timer ran out.
    StopRoutine(noticeRoutine_);
    noticeRoutine_ = StartRoutine(HideNoticeLater());
}

Routine GameManager::HideNoticeLater() {
    co_await Seconds(kNoticeSeconds);
    Show(notice, false);
}

} // namespace gild
