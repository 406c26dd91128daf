// The zombie slot screen (scene 2): a playful night-time machine of ghosts, bats and
// pumpkins, with its mini-game bar, the mini-game symbol check and the slot menu.

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "shell/SavedKeys.h"
#include "themedslots/LineSlotContent.h"
#include "themedslots/ReelBuild.h"
#include "themedslots/Scenes.h"
#include "themedslots/SlotScreenKit.h"
#include "themedslots/SpriteMoving.h"
#include "themedslots/ZombieGameManager.h"
#include "themedslots/ZombieMenu.h"
#include "themedslots/monkeyminidetect.h"

#include <string>

namespace gild {
namespace {

using namespace slotkit_ui;

constexpr int kGold = 0, kPurple = 1, kGreen = 2, kRed = 3, kBlue = 4;

// BetBox receives the address of a manager field and stores the text it creates there, so each box
// must be made before its field is used.
void Controls(Node* main, ZombieGameManager& m) {
    Node* bar = ui::Group(main, "Controls", {0, -262}, {1280, 160});
    BetBox(bar, "Bet", "BET", {-420, 0}, &m.bettext);
    Button* minus =
        Action(bar, "BetMinus", kPurple, "Bet -", {-260, 0}, {130, 72}, [&m] { m.Minus(); });
    Button* add = Action(bar, "BetPlus", kPurple, "Bet +", {-120, 0}, {130, 72}, [&m] { m.Add(); });
    Button* spin = ui::Button(bar, "Spin", house::UiArt("button_round_gold"), {40, 6}, {140, 140});
    house::AddPressFeedback(spin);
    house::Icon(&spin->node(), "Icon", "play", {0, 0}, 64, house::text_on_gold);
    spin->onClick.AddListener([&m] { m.SpinControl(); });
    Button* max =
        Action(bar, "MaxBet", kGreen, "Max Bet", {200, 0}, {150, 72}, [&m] { m.MaxBet(); });
    BetBox(bar, "Win", "WIN", {380, 0}, &m.winamounttext2);
    // Only possible after the BetBox call above has set the pointer. It leaves the box blank until
    // there is a win to show.
    m.winamounttext2->SetText("");
    // Gathered last, when all four buttons exist. Spin is in the list too, so whatever the manager
    // does to the bet buttons also applies to it.
    m.betbttns = {minus, add, max, spin};
}

void SidePanel(Node* main, ZombieGameManager& m) {
    Node* side = ui::Group(main, "Side", {500, 0}, {250, 380});
    house::Icon(side, "Players", "user", {-70, 150}, 40);
    house::Label(side, "OnlineCaption", "online", {40, 136}, {140, 24}, house::TextRole::Small,
                 house::text_dim);
    m.playerCountText = house::Label(side, "Online", "0", {40, 160}, {140, 32},
                                     house::TextRole::Button, house::emerald_light);
    house::Label(side, "MiniCaption", "Mini game", {0, 80}, {220, 30}, house::TextRole::Button,
                 house::gold_bright);
    ui::Image(side, "MiniTrack", house::UiArt("bar_bg"), {0, 44}, {220, 32}, true);
    // 212 by 24 inside a track of 220 by 32 leaves a rim of four units all round.
    Node* fill = ui::Group(side, "MiniFill", {0, 44}, {212, 24});
    m.MiniGameBar = fill->AddWith<Image>([](Image& i) {
        i.sprite = house::UiArt("bar_fill_gold");
        i.type = Image::Type::Filled;
        i.raycastTarget = false;
    });
    m.MiniGameBar->SetFillAmount(0);
    m.freespingstext = house::Label(side, "FreeSpins", "", {0, 10}, {220, 24},
                                    house::TextRole::Small, house::text_dim);
    Button* reward =
        Action(side, "RewardAd", kBlue, "+50,000", {0, -60}, {230, 72}, [&m] { m.watchVideo(); });
    house::Icon(&reward->node(), "Credit", "credit", {-80, 0}, 40);
    // Moves the caption to the right to make room for the icon. This relies on Action naming its
    // text child "Label"; if that name changes, the lookup here has to change with it.
    reward->node().Find("Label")->localPosition = {24, 2, 0};
    house::Label(&reward->node(), "Hint", "watch an ad", {10, -50}, {220, 24},
                 house::TextRole::Small, house::text_dim);
    m.RewardAdButton = &reward->node();
    // Starts hidden. The manager holds the node, not the button, so it can show and hide the offer
    // together with its icon and hint.
    m.RewardAdButton->SetActive(false);
}

// The mini-game panel: three offers, for a small, a medium and a large count of candy.
Node* MiniPanel(Node* canvas, ZombieMenu& menu) {
    // One full-screen root holds all three offers. An offer is visible only when both the root and
    // its own panel are active.
    Node* root = ui::Fill(canvas, "MiniPanel");
    struct Offer {
        const char* name;
        const char* title;
        const char* text;
        int scene;
    };
    const Offer offers[] = {
        {"Small", "Sweet Treat!", "Three candies: tap the piñata for gold and gems.", 13},
        {"Medium", "Spooky Pairs!", "Find the two partner cards before the clock runs out.", 12},
        {"Large", "Monster Bonus!", "The big card game: 120,000 gold for the right pair.", 15},
    };
    for (const Offer& o : offers) {
        house::Panel p = house::MakePanel(root, o.name, o.title, {720, 400});
        house::Label(p.body, "Candy", "", {0, 0}, {10, 10});
        ui::Image(p.body, "Picture", Resources::Emoji("🍬", 96), {0, 70}, {96, 96})->raycastTarget =
            false;
        house::Label(p.body, "Text", o.text, {0, -20}, {600, 60});
        // Copied into a local so the click handler keeps its own value; `offers` is gone by the
        // time anyone clicks.
        const int scene = o.scene;
        // Goes through the menu rather than loading the scene directly, so the credit is stored
        // before the screen closes. `menu` refers to the component on the canvas, which outlives
        // this function.
        Action(p.body, "Play", kGreen, "Play", {-130, -110}, {220, 72},
               [&menu, scene] { menu.newscene(scene); });
        Node* panelRoot = p.root;
        // Both levels have to be switched off. If only the root were hidden, this panel would
        // still be active under it and would come up beside the next offer; if only the panel
        // were, the empty root would stay active.
        Action(p.body, "Later", kRed, "Later", {130, -110}, {220, 72}, [root, panelRoot] {
            panelRoot->SetActive(false);
            root->SetActive(false);
        });
        // The corner button must do exactly what "Later" does, for the same reason.
        p.close->onClick.AddListener([root, panelRoot] {
            panelRoot->SetActive(false);
            root->SetActive(false);
        });
        // Each offer starts hidden inside the hidden root, so showing the root alone opens none of
        // them.
        p.root->SetActive(false);
    }
    root->SetActive(false);
    return root;
}

} // namespace

void BuildZombieSlot(Engine& engine) {
    // Bets, strips, symbols, pay lines and the look come from this content, so changing those
    // needs no change here.
    const LineSlotContent c = LineSlotContent::Load("zombie_slot");
    ReelLayout L;
    L.minSteps = c.minSteps;
    L.maxSteps = c.maxSteps;
    Cabinet(engine, L, c.backdrop, c.theme);
    // Every tag on the strips needs an entry in `c.symbols`. The picture callback holds `c` by
    // reference, so it may be used only while this function runs.
    const BuiltReels reels = BuildReels(
        engine, "Reels", L, c.strips,
        [&c](const std::string& tag) { return Picture(c.symbols.at(tag), 128); },
        Resources::LoadSprite(c.reel));
    Speakers speakers = MakeSpeakers(engine);

    Node* canvas = ui::Canvas(engine, "Canvas");
    Node* main = ui::Fill(canvas, "MainPanel");
    ZombieGameManager* m = canvas->Add<ZombieGameManager>();
    ZombieMenu* menu = canvas->Add<ZombieMenu>();
    menu->audio = speakers.oneShots;
    menu->bttnsound = Sound("click");
    // Both exits of the menu call this first, so the credit is saved whether the player goes home,
    // to the shop or into a mini-game.
    menu->beforeLeave = [m] { m->updateAmout(); };
    // The links go both ways: the manager gets the reels in order from the left, and each reel
    // gets the manager.
    for (size_t i = 0; i < 5; ++i) {
        m->sp[i] = reels.reels[i];
        reels.reels[i]->newSlot = 0;
        reels.reels[i]->GM = m;
    }
    m->MinBet = c.minBet;
    m->BetLimit = c.betLimit;
    // Scene 3 is the pattern mini-game, whose `backscene` of 2 leads back to this screen.
    m->minigamescene = 3;
    m->nextlevelunlockvalue = 50;
    m->audio = speakers.oneShots;
    m->Spinsound = speakers.reels;
    m->bttnsound = Sound("click");
    m->winsound = Sound("win");
    m->win2sound = Sound("coin_win");
    m->levelupsound = Sound("level_up");
    m->slotunlock = Sound("unlock");

    TopBar top = MakeTopBar(main, c.name);
    top.home->onClick.AddListener([menu] { menu->home(); });
    // Unlike home, this goes through newscene, which also records the current scene and plays the
    // click.
    top.shop->onClick.AddListener([menu] { menu->newscene(5); });
    m->amountext = top.credit;
    m->leveltext = top.level;
    m->LevelBar = top.levelBar;
    // Has to be built before the mini-game symbol check further down, which is attached as its
    // child.
    m->Lines = PayLineGroup(main, c.lines, L, reels, 0);
    Controls(main, *m);
    SidePanel(main, *m);
    m->winamounttext = PulsingTitle(main, "WinAmount", {0, 30}, {700, 160}, 64);
    m->coinseffect = Banner(main, "Coins", "", {0, 150});
    m->MoreCoinseffect = CoinBurst(main, "CoinBurst", {-300, -200}, 70);
    m->MoreCoinseffect2 = CoinBurst(main, "CoinBurst2", {300, -200}, 110);
    m->SlotUnlockPanel =
        Toast(main, "SlotUnlocked", "A new slot machine is open in the slot menu!", {0, -150});
    m->NoCreditNotice = Toast(main, "NoCredit", "Not enough credit for this bet", {0, -150});

    // The mini-game symbol check, with a glow over each position it counts.
    auto* check = m->Lines->CreateChild("MiniCheck")->Add<monkeyminidetect>();
    check->Ds = reels.all;
    // As large as the canvas and centred on it, so the points from CanvasPoint can be used as they
    // are.
    Node* marks = ui::Group(main, "MiniMarks", {0, 0}, {1280, 720});
    // Counts along a row before moving to the next: k = 7 gives column 7 % 5 = 2 and row 7 / 5 =
    // 1. Three rows of five make the 15 marks.
    for (size_t k = 0; k < 15; ++k) {
        const Vec2 at = L.CanvasPoint(static_cast<int>(k % 5), static_cast<int>(k / 5));
        Image* a = ui::Image(marks, "Candy" + std::to_string(k + 1), house::UiArt("burst"), at,
                             {150, 150});
        a->raycastTarget = false;
        a->color = Color(1, 0.75f, 0.95f, 0.7f);
        // A second glow in another tint at the same point. The check keeps the two sets in
        // separate arrays under the same index, so either can be lit alone.
        Image* b = ui::Image(marks, "Lolly" + std::to_string(k + 1), house::UiArt("burst"), at,
                             {150, 150});
        b->raycastTarget = false;
        b->color = Color(0.6f, 1, 0.7f, 0.7f);
        check->animated[k] = &a->node();
        check->animated2[k] = &b->node();
        // Both glows start dark; only a counted symbol should light one.
        a->node().SetActive(false);
        b->node().SetActive(false);
    }
    // Comes back hidden, and hangs on the canvas rather than in the main panel, so it does not
    // depend on that panel being active.
    check->minipanel = MiniPanel(canvas, *menu);
    check->audio = speakers.oneShots;
    check->freespinsound1 = Sound("popup");
    check->freespinsound2 = Sound("unlock");
    check->freespinsound3 = Sound("big_win");
    (void)kGold;
    (void)kRed;
}

} // namespace gild
