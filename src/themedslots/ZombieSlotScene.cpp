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
#include "themedslots/MachineScreen.h"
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

constexpr int kPurple = 1, kGreen = 2, kRed = 3;

// Bet - next to Bet +, and the order of the bet panel's controls (the spin control last).
void Controls(const MachineScreen& s, ZombieGameManager& m) {
    // The lambda holds the manager itself through the reference parameter, so it stays good after
    // this function returns.
    Button* minus =
        Action(s.controls, "BetMinus", kPurple, "Bet -", {-260, 0}, {130, 72}, [&m] { m.Minus(); });
    m.betbttns = {minus, s.betPlus, s.maxBet, s.spin};
}

// The mini-game bar under the players-online count.
void MiniBar(Node* side, ZombieGameManager& m) {
    house::Label(side, "MiniCaption", "Mini game", {0, 80}, {220, 30}, house::TextRole::Button,
                 house::gold_bright);
    ui::Image(side, "MiniTrack", house::UiArt("bar_bg"), {0, 44}, {220, 32}, true);
    Node* fill = ui::Group(side, "MiniFill", {0, 44}, {212, 24});
    // The fill is 212 × 24 inside a 220 × 32 track, which leaves a rim of 4 on each side. Filled
    // mode shows part of the picture by amount, so 0 is an empty bar.
    m.MiniGameBar = fill->AddWith<Image>([](Image& i) {
        i.sprite = house::UiArt("bar_fill_gold");
        i.type = Image::Type::Filled;
        i.raycastTarget = false;
    });
    m.MiniGameBar->SetFillAmount(0);
    m.freespingstext = house::Label(side, "FreeSpins", "", {0, 10}, {220, 24},
                                    house::TextRole::Small, house::text_dim);
}

// The mini-game panel: three offers, for a small, a medium and a large count of candy.
Node* MiniPanel(Node* canvas, ZombieMenu& menu) {
    Node* root = ui::Fill(canvas, "MiniPanel");
    struct Offer {
        const char* name;
        const char* title;
        const char* text;
        int scene;
        const char* picture;
    };
    // The order of the offers matters: monkeyminidetect opens children 0, 1 and 2 of the root by
    // index. Four "monkeymini" symbols, for example, give variant 1, the "Medium" panel, whose
    // Play leads to scene 12.
    const Offer offers[] = {
        {"Small", "Sweet Treat!", "Three candies: tap the piñata for gold and gems.", 13,
         "themedslots/zombie/candy"},
        {"Medium", "Spooky Pairs!", "Find the two partner cards before the clock runs out.", 12,
         "themedslots/zombie/lollipop"},
        {"Large", "Monster Bonus!", "The big card game: 120,000 gold for the right pair.", 15,
         "themedslots/zombie/zombie"},
    };
    for (const Offer& o : offers) {
        house::Panel p = house::MakePanel(root, o.name, o.title, {720, 400});
        house::Label(p.body, "Candy", "", {0, 0}, {10, 10});
        ui::Image(p.body, "Picture", Resources::LoadSprite(o.picture), {0, 70}, {96, 96})
            ->raycastTarget = false;
        house::Label(p.body, "Text", o.text, {0, -20}, {600, 60});
        // Copied out because the lambdas outlive offers, which ends with this function; they
        // capture the number by value.
        const int scene = o.scene;
        Action(p.body, "Play", kGreen, "Play", {-130, -110}, {220, 72},
               [&menu, scene] { menu.newscene(scene); });
        Node* panelRoot = p.root;
        // Closing hides both the panel and the root. A panel left active would appear again beside
        // the next variant, and an active root would stay over the whole screen.
        Action(p.body, "Later", kRed, "Later", {130, -110}, {220, 72}, [root, panelRoot] {
            panelRoot->SetActive(false);
            root->SetActive(false);
        });
        p.close->onClick.AddListener([root, panelRoot] {
            panelRoot->SetActive(false);
            root->SetActive(false);
        });
        // The panel's layer takes the same two answers as its buttons: the first callback closes
        // like Later, the second starts the game like Play.
        LayerOn(
            panelRoot,
            [root, panelRoot] {
                panelRoot->SetActive(false);
                root->SetActive(false);
            },
            [&menu, scene] { menu.newscene(scene); });
        p.root->SetActive(false);
    }
    // Root and panels both start hidden, so a variant is seen only once both it and the root are
    // switched on.
    root->SetActive(false);
    return root;
}

} // namespace

void BuildZombieSlot(Engine& engine) {
    // Null until BuildMachineScreen runs the callback below; everything after that call relies on
    // it.
    ZombieGameManager* m = nullptr;
    MachineScreen s =
        BuildMachineScreen(engine, "zombie_slot", 0,
                           [&m](Node* canvas) {
                               m = canvas->Add<ZombieGameManager>();
                               return m;
                           },
                           {.bet = -420, .betPlus = -120, .spin = 40, .maxBet = 200, .win = 380});
    const ReelLayout& L = s.layout;
    Node* main = s.main;
    Node* canvas = s.canvas;
    ZombieMenu* menu = s.menu;
    // The builder must have filled m->sp by now, with no empty entries, as each reel is written to
    // directly.
    for (SpriteMoving* reel : m->sp) {
        reel->GM = m;
    }
    // Scene 3 is the pattern mini-game, whose backscene 2 leads back to this screen.
    m->minigamescene = 3;
    m->nextlevelunlockvalue = 50;
    m->win2sound = Sound("coin_win");
    m->slotunlock = Sound("unlock");
    s.top.shop->onClick.AddListener([menu] { menu->newscene(5); });
    Controls(s, *m);
    MiniBar(s.side, *m);
    m->coinseffect = Banner(main, "CoinBanner", "", {0, 150});
    m->SlotUnlockPanel =
        Toast(main, "SlotUnlocked", "A new slot machine is open in the slot menu!", {0, kNoticeY});
    const BuiltReels& reels = s.reels;
    const Speakers& speakers = s.speakers;

    // The mini-game symbol check, with a glow over each position it counts.
    auto* check = m->Lines->CreateChild("MiniCheck")->Add<monkeyminidetect>();
    // Ds, animated and animated2 share one index, so entry k must be the same position in all
    // three.
    check->Ds = reels.all;
    Node* marks = ui::Group(main, "MiniMarks", {0, 0}, {1280, 720});
    // Positions run along the rows of five: k = 7 gives column 7 % 5 = 2 and row 7 / 5 = 1.
    // reels.all has to follow the same order, or the glow would appear over the wrong symbol.
    for (size_t k = 0; k < 15; ++k) {
        const Vec2 at = L.CanvasPoint(static_cast<int>(k % 5), static_cast<int>(k / 5));
        Image* a = ui::Image(marks, "Candy" + std::to_string(k + 1), house::UiArt("burst"), at,
                             {150, 150});
        a->raycastTarget = false;
        a->color = Color(1, 0.75f, 0.95f, 0.7f);
        Image* b = ui::Image(marks, "Lolly" + std::to_string(k + 1), house::UiArt("burst"), at,
                             {150, 150});
        b->raycastTarget = false;
        b->color = Color(0.6f, 1, 0.7f, 0.7f);
        // Both glows of a position lie on the same point and differ in tint, one for each kind of
        // symbol; the check switches them separately.
        check->animated[k] = &a->node();
        check->animated2[k] = &b->node();
        a->node().SetActive(false);
        b->node().SetActive(false);
    }
    check->minipanel = MiniPanel(canvas, *menu);
    check->audio = speakers.oneShots;
    check->freespinsound1 = Sound("popup");
    check->freespinsound2 = Sound("unlock");
    check->freespinsound3 = Sound("big_win");
}

} // namespace gild
