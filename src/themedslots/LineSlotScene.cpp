// The line slot screens: one builder for every line slot machine, fed by
// content/themed_slots.json (Lucky Sevens, Pharaoh's Gold).

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "shell/SavedKeys.h"
#include "themedslots/Bonus2Manager.h"
#include "themedslots/BonusRoundChecking.h"
#include "themedslots/Detector.h"
#include "themedslots/LineSlotContent.h"
#include "themedslots/MachineScreen.h"
#include "themedslots/ReelBuild.h"
#include "themedslots/Scenes.h"
#include "themedslots/SlotGameManager.h"
#include "themedslots/SlotScreenKit.h"
#include "themedslots/SpiningManager.h"
#include "themedslots/SpriteMoving.h"
#include "themedslots/VfxSpinner.h"
#include "themedslots/WinningLine.h"
#include "themedslots/ZombieMenu.h"

#include <string>

namespace gild {
namespace {

using namespace slotkit_ui;

// Colour indices handed to Action as its third argument. MachineScreen.cpp repeats three of them
// with the same values, so a change to one list has to be made in the other.
constexpr int kGold = 0, kPurple = 1, kGreen = 2, kRed = 3, kBlue = 4;

// Pattern-line previews: a number button per line on the left of the window, each showing
// its line over the reels.
void LinePreviews(Node* main, SlotGameManager& m, const LineSlotContent& c, const ReelLayout& L) {
    // Each preview spans the whole 1280 x 720 canvas at offset 0, so the points from CanvasPoint
    // can go into its polyline unchanged.
    Node* previews = ui::Group(main, "LinePreviews", {0, 0}, {1280, 720});
    Node* buttons = ui::Group(main, "LineButtons", {-420, 0}, {60, 400});
    const float step = 42;
    // Centres the column of buttons: nine lines give 42 * 8 / 2 = 168, so they run from 168 down
    // to -168. With no lines the value is meaningless, but the loop that uses it does not run.
    const float top = step * static_cast<float>(c.lines.size() - 1) / 2;
    for (size_t k = 0; k < c.lines.size(); ++k) {
        Node* pv = ui::Group(previews, "Preview" + std::to_string(k + 1), {0, 0}, {1280, 720});
        Polyline* p = pv->Add<Polyline>();
        for (int r = 0; r < 5; ++r) {
            // A pay line stores one row per reel, so entry r is the row the line crosses on reel
            // r.
            p->points.push_back(L.CanvasPoint(r, c.lines[k][static_cast<size_t>(r)]));
        }
        p->thickness = 5;
        p->color = LineColour(k).WithAlpha(0.85f);
        pv->SetActive(false);
        // Stored in line order, so index k here is the same zero-based number that button k passes
        // to Patternlines.
        m.alllines.push_back(pv);
        Image* chip = ui::Image(buttons, "Line" + std::to_string(k + 1), house::UiArt("badge"),
                                {0, top - step * static_cast<float>(k)}, {44, 36}, true);
        chip->color = LineColour(k);
        Button* b = chip->node().Add<Button>();
        house::AddPressFeedback(b);
        Text* t = house::Label(&chip->node(), "Label", std::to_string(k + 1), {0, 1}, {40, 30},
                               house::TextRole::Small, house::night);
        // The number must not take the press meant for the button beneath it.
        t->raycastTarget = false;
        // Copied per turn of the loop so that each button keeps its own number. The manager can be
        // held by reference because it is a component of the canvas, not a local of this function.
        const int line = static_cast<int>(k);
        b->onClick.AddListener([&m, line] { m.Patternlines(line); });
    }
}

// The pay table and auto-spin controls at the left of the row, and the order of the bet
// panel's controls.
void Controls(const MachineScreen& s, SlotGameManager& m) {
    Button* pay = house::IconButton(s.controls, "PayTable", "info", {-590, 0});
    pay->onClick.AddListener([&m] { m.PayoutOnOff(true); });
    Button* autoB = Action(s.controls, "Auto", kPurple, "Auto", {-470, 0}, {150, 72},
                           [&m] { m.autospin_panel(); });
    // The first three buttons come from BuildMachineScreen, so this runs only once the shared
    // screen exists.
    m.betbttns = {s.betPlus, s.maxBet, s.spin, autoB};
}

// Fills the panel from top to bottom with one running y: symbol rows at 176, 100 and 24, wild at
// -52 and bonus at -128, which leaves -196 for the closing note.
void PayTable(Node* canvas, SlotGameManager& m, const LineSlotContent& c) {
    house::Panel p = house::MakePanel(canvas, "PayoutPanel", "Pay Table", {900, 560});
    p.close->onClick.AddListener([&m] { m.PayoutOnOff(false); });
    struct Row {
        const char* tags[3];
        const char* pays;
    };
    // These texts are fixed and not derived from the machine's content, so a change to the payouts
    // or to the symbol tags has to be repeated here.
    const Row rows[] = {{{"8", "7", nullptr}, "3 / 4 / 5 in a line: 1.5 / 2 / 2.5 x bet"},
                        {{"6", "5", "4"}, "3 / 4 / 5 in a line: 0.9 / 1.2 / 1.5 x bet"},
                        {{"3", "2", "1"}, "3 / 4 / 5 in a line: 0.3 / 0.4 / 0.5 x bet"}};
    float y = 176;
    // Captures y by reference, so each call writes beside the row being laid out. It must be
    // called before y is lowered for the next row.
    auto text = [&](const std::string& name, const std::string& line) {
        Text* t = house::Label(p.body, name, line, {130, y}, {560, 40});
        t->hAlign = HAlign::Left;
    };
    for (const Row& r : rows) {
        float x = -330;
        for (const char* tag : r.tags) {
            // A null tag draws nothing, but x still moves on, so the columns stay aligned at -330,
            // -258 and -186.
            if (tag) {
                ui::Image(p.body, std::string("Sym") + tag, Picture(c.symbols.at(tag), 64), {x, y},
                          {64, 64})
                    ->raycastTarget = false;
            }
            x += 72;
        }
        // The first tag makes the node name distinct: Pays8, Pays6 and Pays3.
        text(std::string("Pays") + r.tags[0], r.pays);
        y -= 76;
    }
    ui::Image(p.body, "Wild", Picture(c.symbols.at("wild"), 64), {-330, y}, {64, 64})
        ->raycastTarget = false;
    text("WildText", "Wild stands for any symbol after the first reel");
    y -= 76;
    ui::Image(p.body, "Bonus", Picture(c.symbols.at("bonus"), 64), {-330, y}, {64, 64})
        ->raycastTarget = false;
    // Any value other than "boxes" means the wheel. BuildLineSlot makes the same test when it
    // picks the round's panel, and the two must agree.
    text("BonusText", c.bonusRound == "boxes" ? "3 anywhere open the box guess: 10,000 credit"
                                              : "3 anywhere spin the prize wheel");
    // The stake comes back once per win, not once per line: a bet of 100 with lines worth 1.5 and
    // 0.3 pays 100 + 180 = 280.
    house::Label(p.body, "Stake", "Every win also returns the bet. Wins on all lines add up.",
                 {0, -196}, {760, 36}, house::TextRole::Small, house::text_dim);
    m.PayoutPanel = p.root;
    // Escape does the same as the close button.
    LayerOn(p.root, [&m] { m.PayoutOnOff(false); });
    p.root->SetActive(false);
}

void ShopPanel(Node* canvas, SlotGameManager& m, ZombieMenu& menu) {
    house::Panel p = house::MakePanel(canvas, "ShopPanel", "More Credit", {700, 400});
    p.close->onClick.AddListener([&m] { m.shopOnOff(false); });
    house::Icon(p.body, "Credit", "credit", {0, 70}, 72);
    // No shop sells credit: the town earns it, so that is where the button leads.
    house::Label(p.body, "Text",
                 "Watch a short ad for 50,000 credit, or let Gold Town earn credit for you.",
                 {0, -10}, {560, 70});
    // The offer closes before the video is asked for, so the player comes back to the machine and
    // not to this panel.
    Action(p.body, "Watch", kBlue, "Watch Ad", {-140, -110}, {240, 72}, [&m] {
        m.shopOnOff(false);
        m.watchVideo();
    });
    Action(p.body, "Shop", kGreen, "Gold Town", {140, -110}, {240, 72},
           [&menu] { menu.newscene(8); });
    m.ShopPanel = p.root;
    LayerOn(p.root, [&m] { m.shopOnOff(false); });
    p.root->SetActive(false);
}

// The Auto button, the close button and Escape all make the same autospin_panel call, which takes
// no on or off argument, unlike PayoutOnOff and shopOnOff.
void AutoPanel(Node* canvas, SlotGameManager& m) {
    house::Panel p = house::MakePanel(canvas, "AutoSpinPanel", "Auto Spin", {640, 340});
    p.close->onClick.AddListener([&m] { m.autospin_panel(); });
    const int counts[] = {10, 25, 50};
    // Three buttons at -200, 0 and 200. Each listener copies its n, since the loop variable is
    // gone by the time of a press.
    float x = -200;
    for (int n : counts) {
        Action(p.body, "Spins" + std::to_string(n), kPurple, std::to_string(n) + " spins", {x, 20},
               {180, 72}, [&m, n] { m.StartAutoSpin(n); });
        x += 200;
    }
    // A count of zero is how auto-spin is told to stop.
    Action(p.body, "Stop", kRed, "Stop", {0, -80}, {200, 72}, [&m] { m.StartAutoSpin(0); });
    m.Autospinpanel = p.root;
    LayerOn(p.root, [&m] { m.autospin_panel(); });
    p.root->SetActive(false);
}

// The prize wheel's panel: a full-screen round over the slot.
Node* WheelPanel(Node* canvas, Node* main, const LineSlotContent& c, const Speakers& speakers) {
    Node* panel = ui::Fill(canvas, "WheelPanel");
    panel->AddWith<Image>([](Image& i) { i.sprite = house::UiArt("bg_casino"); });
    Text* title =
        house::Label(panel, "Title", "Prize Wheel", {0, 300}, {600, 70}, house::TextRole::Title);
    title->shadow = true;
    Image* glow = ui::Image(panel, "Glow", house::UiArt("burst"), {0, -10}, {620, 620});
    glow->raycastTarget = false;
    glow->color = Color(1, 1, 1, 0.5f);
    glow->node().Add<VfxSpinner>()->speed = 20;
    Image* wheel = ui::Image(panel, "Wheel", Resources::LoadSprite("themedslots/prize_wheel"),
                             {0, -10}, {480, 480});
    SpiningManager* s = wheel->node().Add<SpiningManager>();
    // The sector count and the prize names come from the same list, so a sector number is also a
    // valid index into PrizeName.
    s->section = static_cast<int>(c.wheelPrizes.size());
    s->PrizeName = c.wheelPrizes;
    // With eight prizes a sector is 45 degrees.
    const float sector = 360.0f / static_cast<float>(c.wheelPrizes.size());
    for (size_t j = 0; j < c.wheelPrizes.size(); ++j) {
        // Sector j is under the pointer (at the top) when the wheel has turned j sectors.
        Node* arm = ui::Group(&wheel->node(), "Sector" + std::to_string(j), {0, 0}, {10, 10});
        // The arm is turned against the wheel's own turn: with eight prizes, arm 3 sits at -135
        // degrees and comes upright once the wheel has turned 135. The label is 160 out from the
        // arm's centre, so turning the arm carries it round the hub.
        arm->SetLocalAngle(-sector * static_cast<float>(j));
        Text* t = house::Label(arm, "Prize", c.wheelPrizes[j], {0, 160}, {150, 40},
                               house::TextRole::Button, house::cream);
        t->shadow = true;
    }
    // The hub and the pointer are children of the panel, not of the wheel, so they stay still
    // while it turns.
    ui::Image(panel, "Hub", Resources::LoadSprite("themedslots/wheel_hub"), {0, -10}, {110, 110})
        ->raycastTarget = false;
    ui::Image(panel, "Pointer", Resources::LoadSprite("themedslots/wheel_pointer"), {0, 240},
              {60, 80})
        ->raycastTarget = false;
    Button* spin = Action(
        panel, "Spin", kGold, "SPIN", {420, -200}, {240, 80}, [s] { s->WheelSpin(); }, 30);
    (void)spin;
    s->winText = house::Label(panel, "WinText", "", {420, 0}, {300, 80}, house::TextRole::Title);
    s->winText->shadow = true;
    house::Label(panel, "Hint", "Spin the wheel: its prize is added to your credit", {0, -318},
                 {800, 40}, house::TextRole::Body, house::text_dim);
    s->audio = speakers.oneShots;
    s->bonusWinsound = Sound("big_win");
    s->Bonus1Panel = panel;
    // The round is played out: Escape waits, Space spins the wheel.
    LayerOn(panel, {}, [s] { s->WheelSpin(); });
    s->MainPanel = main;
    panel->SetActive(false);
    return panel;
}

// The box guess's panel: ten boxes in two rows.
Node* BoxPanel(Node* canvas, Node* main) {
    Node* panel = ui::Fill(canvas, "BoxPanel");
    panel->AddWith<Image>([](Image& i) { i.sprite = house::UiArt("bg_casino"); });
    Text* title =
        house::Label(panel, "Title", "Box Guess", {0, 300}, {600, 70}, house::TextRole::Title);
    title->shadow = true;
    Bonus2Manager* g = panel->Add<Bonus2Manager>();
    g->infotext = house::Label(panel, "Info", "Tap the Box with the Gold In", {0, 220}, {800, 50},
                               house::TextRole::Header);
    // Five columns from -440 to 440, with boxes 0 to 4 in the upper row and the rest below. For i
    // = 7 the column is 7 % 5 = 2, so Box8 sits at x = 0, y = -170. The layout is made for ten
    // boxes.
    for (int i = 0; i < Bonus2Manager::kBoxes; ++i) {
        const float x = -440.0f + 220.0f * static_cast<float>(i % 5);
        const float y = i < 5 ? 60.0f : -170.0f;
        Image* slot =
            ui::Image(panel, "Box" + std::to_string(i + 1),
                      Resources::LoadSprite("themedslots/box_closed"), {x, y}, {180, 180});
        slot->color = Color(1, 1, 1, 0); // the button's hit area; the pictures are children
        Button* b = slot->node().Add<Button>();
        house::AddPressFeedback(b);
        // Boxes start unpressable; the manager holds them in its buttons array and has to enable
        // them for a round.
        b->interactable = false;
        const auto k = static_cast<size_t>(i);
        // Makes one of three pictures stacked in the same place. None takes presses, so these
        // reach the transparent button, and the returned node is what gets switched on and off.
        auto pic = [&](const char* name, const char* art) {
            Image* im =
                ui::Image(&slot->node(), name, Resources::LoadSprite(art), {0, 0}, {180, 180});
            im->raycastTarget = false;
            return &im->node();
        };
        // The three pictures and the button share index k. Only the closed picture shows at first.
        g->BoxClose[k] = pic("Closed", "themedslots/box_closed");
        g->BoxOpen[k] = pic("Open", "themedslots/box_open");
        g->BoxGold[k] = pic("Gold", "themedslots/box_gold");
        g->BoxOpen[k]->SetActive(false);
        g->BoxGold[k]->SetActive(false);
        g->buttons[k] = b;
        // The guess is zero-based, although the node names count from 1.
        b->onClick.AddListener([g, i] { g->guess(i); });
    }
    // The amount is fixed text and is also named in the pay table, so both change together with
    // the prize.
    g->wintext = Banner(panel, "WinText", "+10,000", {0, -40});
    g->BonusPanel = panel;
    LayerOn(panel, {}); // the round is played out: Escape waits
    g->MainPanel = main;
    panel->SetActive(false);
    return panel;
}

} // namespace

// Adds to the shared machine screen what a line slot needs beyond it: line previews, the pay
// table, shop and auto-spin panels, and the machine's bonus round.
void BuildLineSlot(Engine& engine, const std::string& machine) {
    // Filled in by the callback while BuildMachineScreen runs. That call uses the callback before
    // it returns, so capturing this local by reference holds, and everything after it relies on m
    // being set.
    SlotGameManager* m = nullptr;
    MachineScreen s =
        BuildMachineScreen(engine, machine, 1,
                           [&m](Node* canvas) {
                               m = canvas->Add<SlotGameManager>();
                               return m;
                           },
                           {.bet = -305, .betPlus = -150, .spin = 0, .maxBet = 160, .win = 330});
    // Refers into the local s, so it is good only during this function; no listener may keep it.
    const LineSlotContent& c = s.content;
    for (SpriteMoving* reel : m->sp) {
        reel->GM_New = m;
    }
    m->AddBetamount = c.addBet;
    m->coinssound = Sound(c.SoundFor("coin_count", "coin_count").c_str());
    m->BigWinSound = Sound(c.SoundFor("big_win", "big_win").c_str());
    s.top.shop->onClick.AddListener([m] { m->shopOnOff(true); });
    // Made after BuildMachineScreen has collected the pay lines from the children of Lines, so it
    // is not among them. The rest of its fields wait until the round's panel exists.
    m->Lines->CreateChild("BonusCheck")->Add<BonusRoundChecking>()->Ds = s.reels.all;
    LinePreviews(s.main, *m, c, s.layout);
    Controls(s, *m);
    m->Bigwin = Banner(s.main, "BigWin", "BIG WIN!", {0, 150});
    m->SlotUnlockPanel = Toast(s.main, "LevelUp", "Level up! Your slot level rose.", {0, kNoticeY});
    Node* bonusImage = Banner(s.main, "BonusImage", "BONUS!", {0, 40});

    PayTable(s.canvas, *m, c);
    ShopPanel(s.canvas, *m, *s.menu);
    AutoPanel(s.canvas, *m);
    // Only the panel for this machine's kind of round is built. It sits beside the main panel on
    // the canvas, not inside it, so hiding the main panel does not hide the round.
    Node* round = c.bonusRound == "boxes" ? BoxPanel(s.canvas, s.main)
                                          : WheelPanel(s.canvas, s.main, c, s.speakers);
    // Looks up the node created above by its name, so the two strings must stay the same.
    auto* check = m->Lines->Find("BonusCheck")->Get<BonusRoundChecking>();
    check->MainPanel = s.main;
    check->Bonusimage = bonusImage;
    check->BonusPanels = {round};
}

} // namespace gild
