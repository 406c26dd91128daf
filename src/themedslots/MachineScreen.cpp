/*
 * Builds the part of the screen that slot machines share and ties it to a manager the caller
 * supplies. Content is loaded first because the layout, reels, sounds and pay lines are made from
 * it. The manager is then created on the canvas and given the reels, limits, sounds, labels and
 * lines in turn. The finished MachineScreen is returned with its handles, so that a caller such as
 * BuildLineSlot can add its own controls and panels.
 */
#include "themedslots/MachineScreen.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "themedslots/SlotMachineCore.h"
#include "themedslots/SpriteMoving.h"
#include "themedslots/WinningLine.h"
#include "themedslots/ZombieMenu.h"

namespace gild {

using namespace slotkit_ui;

namespace {

constexpr int kPurple = 1, kGreen = 2, kBlue = 4;

// Puts the online count and the ad offer in the side column. The offer starts hidden, and the
// manager keeps its node so that it can be shown later.
void SideBasics(Node* side, SlotMachineCore& m, float offerY) {
    house::Icon(side, "Players", "user", {-70, 150}, 40);
    house::Label(side, "OnlineCaption", "online", {40, 136}, {140, 24}, house::TextRole::Small,
                 house::text_dim);
    m.playerCountText = house::Label(side, "Online", "0", {40, 160}, {140, 32},
                                     house::TextRole::Button, house::emerald_light);
    SlotMachineCore* mp = &m;
    Button* reward = Action(side, "RewardAd", kBlue, "+50,000", {0, offerY}, {230, 72},
                            [mp] { mp->watchVideo(); });
    house::Icon(&reward->node(), "Credit", "credit", {-80, 0}, 40);
    // Makes room for the credit icon at the left. This relies on Action naming its text node
    // "Label".
    reward->node().Find("Label")->localPosition = {24, 2, 0};
    house::Label(&reward->node(), "Hint", "watch an ad", {10, -50}, {220, 24},
                 house::TextRole::Small, house::text_dim);
    m.RewardAdButton = &reward->node();
    m.RewardAdButton->SetActive(false);
}

} // namespace

// The callback runs once, after the main panel exists and before any wiring. It must return a real
// manager, because the lines after it use the pointer unchecked.
MachineScreen BuildMachineScreen(Engine& engine, const std::string& machine, int newSlot,
                                 const std::function<SlotMachineCore*(Node* canvas)>& add,
                                 const ControlRow& row) {
    MachineScreen s;
    s.content = LineSlotContent::Load(machine);
    const LineSlotContent& c = s.content;
    // The step range must be in the layout before the reels are built from it. Stops are equally
    // likely when the range is a multiple of the strip length: 20 cells with steps from 40 up to
    // but not including 80 reach each stop twice.
    s.layout.minSteps = c.minSteps;
    s.layout.maxSteps = c.maxSteps;
    Cabinet(engine, s.layout, c.backdrop, c.theme);
    s.reels = BuildReels(
        engine, "Reels", s.layout, c.strips,
        [&c](const std::string& tag) { return Picture(c.symbols.at(tag), 128); },
        Resources::LoadSprite(c.reel));
    s.speakers = MakeSpeakers(engine);

    s.canvas = ui::Canvas(engine, "Canvas");
    s.main = ui::Fill(s.canvas, "MainPanel");
    SlotMachineCore* m = add(s.canvas);
    s.menu = s.canvas->Add<ZombieMenu>();
    s.menu->audio = s.speakers.oneShots;
    s.menu->bttnsound = Sound("click");
    s.menu->machine = m;
    s.menu->beforeLeave = [m] { m->updateAmout(); };
    for (size_t i = 0; i < 5; ++i) {
        m->sp[i] = s.reels.reels[i];
        s.reels.reels[i]->newSlot = newSlot;
    }
    m->window.assign(s.reels.all.begin(), s.reels.all.end());
    m->MinBet = c.minBet;
    m->BetLimit = c.betLimit;
    m->audio = s.speakers.oneShots;
    m->Spinsound = s.speakers.reels;
    m->bttnsound = Sound("click");
    m->winsound = Sound(c.SoundFor("win", "win").c_str());
    m->levelupsound = Sound("level_up");

    s.top = MakeTopBar(s.main, c.name);
    // Listeners copy plain pointers and never refer to s, which is a local returned by value.
    ZombieMenu* menu = s.menu;
    s.top.home->onClick.AddListener([menu] { menu->home(); });
    ScreenKeysOn(
        s.canvas, [menu] { menu->home(); }, [m] { m->SpinControl(); });
    m->amountext = s.top.credit;
    m->leveltext = s.top.level;
    m->LevelBar = s.top.levelBar;
    m->Lines = PayLineGroup(s.main, c.lines, s.layout, s.reels, newSlot);
    // Only children that carry a WinningLine are registered, so other nodes in the group are
    // passed over.
    for (Node* ln : m->Lines->children()) {
        if (auto* w = ln->Get<WinningLine>()) {
            w->machine = m;
            m->paylines.push_back(w);
        }
    }

    s.controls = ui::Group(s.main, "Controls", {0, -262}, {1280, 160});
    BetBox(s.controls, "Bet", "BET", {row.bet, 0}, &m->bettext);
    s.betPlus = Action(s.controls, "BetPlus", kPurple, "Bet +", {row.betPlus, 0}, {130, 72},
                       [m] { m->Add(); });
    s.maxBet = Action(s.controls, "MaxBet", kGreen, "Max Bet", {row.maxBet, 0}, {150, 72},
                      [m] { m->MaxBet(); });
    s.spin = ui::Button(s.controls, "Spin", house::UiArt("button_round_gold"), {row.spin, 6},
                        {140, 140});
    house::AddPressFeedback(s.spin);
    house::Icon(&s.spin->node(), "Icon", "play", {0, 0}, 64, house::text_on_gold);
    s.spin->onClick.AddListener([m] { m->SpinControl(); });
    m->spinButton = s.spin;
    BetBox(s.controls, "Win", "WIN", {row.win, 0}, &m->winamounttext2);
    // BetBox has just filled in this pointer, so the text can be cleared only after it.
    m->winamounttext2->SetText("");

    s.side = ui::Group(s.main, "Side", {500, 0}, {250, 380});
    SideBasics(s.side, *m, newSlot != 0 ? -40.0f : -60.0f);

    // Over the machine's name in the top bar, clear of every symbol; notices sit between
    // the name and the reels.
    m->winamounttext = WinPlate(s.main, "WinAmount", {0, 306}, &m->winPlate);
    m->MoreCoinseffect = CoinBurst(s.main, "Coins", {-300, -200}, 70);
    m->MoreCoinseffect2 = CoinBurst(s.main, "Coins2", {300, -200}, 110);
    m->NoCreditNotice = Toast(s.main, "NoCredit", "Not enough credit for this bet", {0, kNoticeY});
    return s;
}

} // namespace gild
