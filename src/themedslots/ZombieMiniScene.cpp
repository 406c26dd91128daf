// The zombie pattern mini-game screens: scene 3 (prizes from the mini-game table, the neon
// chase, back to the zombie slot) and scene 9 (pays the digits on the line × 1000).

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "themedslots/Detector.h"
#include "themedslots/MiniGameSummary.h"
#include "themedslots/ReelBuild.h"
#include "themedslots/Scenes.h"
#include "themedslots/SlotScreenKit.h"
#include "themedslots/SpriteMovingMini.h"
#include "themedslots/StripCulling.h"
#include "themedslots/ZombieMenu.h"
#include "themedslots/ZombieMiniManager.h"

#include <string>
#include <vector>

namespace gild {
namespace {

using namespace slotkit_ui;

// World units: kCell is the height of one symbol row and kPitch the distance between reel centres,
// so the reels stand at x -2.2, 0 and 2.2 with their middle row at y 0.5.
constexpr float kCell = 1.75f;
constexpr float kPitch = 2.2f;
constexpr float kCentreY = 0.5f;

// One screen's data. Every tag in strips needs an entry in art, or its cell shows the
// missing-picture sprite, and must be a whole number, since ZombieMiniManager::Digit scores
// anything else as 0.
struct MiniMachine {
    int scenename;
    int backscene;
    const char* title;
    std::vector<std::string> strips[3]; // digit tags, from the bottom up
    std::vector<std::pair<std::string, std::string>> art;
};

// The tables are function statics, so the returned reference stays valid after the call. Any scene
// number other than 9 gets the pattern machine.
const MiniMachine& Machine(int scene) {
    // Each reel has its own order, so one shared step count still gives varied lines.
    static const MiniMachine pattern{3,
                                     2,
                                     "Monster Pattern",
                                     {{"1", "2", "3", "4", "5", "2", "1", "4", "3", "5"},
                                      {"3", "5", "1", "2", "4", "1", "5", "3", "2", "4"},
                                      {"4", "1", "5", "3", "2", "5", "4", "1", "2", "3"}},
                                     {{"1", "themedslots/zombie/pumpkin"},
                                      {"2", "themedslots/zombie/ghost"},
                                      {"3", "themedslots/zombie/bat"},
                                      {"4", "themedslots/zombie/zombie"},
                                      {"5", "themedslots/zombie/candy"}}};
    // scenename 9 makes PatternCheck pay the digit sum, which for tags 1 to 9 lies between 3 and
    // 27, so 3000 to 27000 gold. backscene 2 keeps the neon chase on here as well.
    static const MiniMachine digits{9,
                                    2,
                                    "Lucky Digits",
                                    {{"1", "5", "9", "2", "7", "4", "8", "3", "6", "2"},
                                     {"6", "2", "8", "1", "9", "3", "5", "7", "4", "1"},
                                     {"3", "8", "1", "7", "2", "9", "4", "6", "1", "5"}},
                                    {{"1", "themedslots/digits/digit_1"},
                                     {"2", "themedslots/digits/digit_2"},
                                     {"3", "themedslots/digits/digit_3"},
                                     {"4", "themedslots/digits/digit_4"},
                                     {"5", "themedslots/digits/digit_5"},
                                     {"6", "themedslots/digits/digit_6"},
                                     {"7", "themedslots/digits/digit_7"},
                                     {"8", "themedslots/digits/digit_8"},
                                     {"9", "themedslots/digits/digit_9"}}};
    return scene == 9 ? digits : pattern;
}

SpriteRef ArtOf(const MiniMachine& m, const std::string& tag) {
    for (const auto& [t, a] : m.art) {
        if (t == tag) {
            return Picture(a, 128);
        }
    }
    return Resources::Missing();
}

// Three strips with one detector each on the middle row.
void Reels(Engine& engine, ZombieMiniManager& mgr, const MiniMachine& m) {
    Node* root = engine.CreateNode("Reels");
    for (int r = 0; r < 3; ++r) {
        const auto& strip = m.strips[r];
        const int n = static_cast<int>(strip.size());
        const float x = kPitch * static_cast<float>(r - 1);
        // The strip's origin lies one row below the middle: 0.5 - 1.75 = -1.25. Cell 0 therefore
        // rests on the bottom row and cell 1 on the middle row under the detector, so a strip
        // starting "1", "2", "3" opens with "2" on the line.
        const float bottom = kCentreY - kCell;
        Node* back = root->CreateChild("Back" + std::to_string(r + 1));
        back->localPosition = {x, kCentreY, 0};
        back->AddWith<SpriteRenderer>([](SpriteRenderer& s) {
            s.sprite = Resources::LoadSprite("themedslots/reel_back_night");
            s.size = {kCell * 1.04f, kCell * 3.6f};
            s.sortingOrder = -10;
        });
        Node* stripNode = root->CreateChild("Reel" + std::to_string(r + 1));
        stripNode->localPosition = {x, bottom, 0};
        // Kinematic, because the reel script sets the strip's motion; gravity and collisions must
        // not push it.
        stripNode->Add<Rigidbody2D>(Rigidbody2DDef{.type = BodyType2D::Kinematic});
        StripCulling* cull = stripNode->Add<StripCulling>();
        cull->centreY = kCentreY;
        cull->reach = kCell * 3.2f;
        // Four extra cells repeat the start of the strip. With n = 10, cell 10 shows strip entry 0
        // again and cell 13 entry 3, so when the strip has gone down ten cells the window shows
        // what it showed at the start and the jump back is not seen.
        for (int j = 0; j < n + 4; ++j) {
            const std::string& tag = strip[static_cast<size_t>(j % n)];
            Node* cell = stripNode->CreateChild("Cell" + std::to_string(j));
            cell->SetTag(tag);
            cell->localPosition = {0, kCell * static_cast<float>(j), 0};
            cell->AddWith<SpriteRenderer>([&](SpriteRenderer& s) {
                s.sprite = ArtOf(m, tag);
                s.size = {kCell * 0.8f, kCell * 0.8f};
            });
            // At 0.8 of a cell the boxes are 1.4 high with 0.35 between neighbours. The detector's
            // trigger is 0.1 high, so it can touch only one symbol at a time.
            BoxCollider2DDef box;
            box.size = {kCell * 0.8f, kCell * 0.8f};
            cell->Add<BoxCollider2D>(box);
            cull->cells.push_back(cell);
        }
        SpriteMovingMini* reel = stripNode->Add<SpriteMovingMini>();
        reel->lastpos = bottom;
        reel->gap = kCell;
        reel->minigap = kCell / SpriteMovingMini::kSettleSteps;
        // Ten cells down from -1.25 is -18.75. The extra half step puts the limit between two
        // settle positions, so a small rounding error in the strip's height cannot decide on which
        // side it falls.
        reel->endpos = bottom - kCell * static_cast<float>(n) + reel->minigap * 0.5f;
        mgr.sp[static_cast<size_t>(r)] = reel;

        // The detector hangs on root and not on the strip, so it stays on the middle row while the
        // symbols pass it.
        Node* d = root->CreateChild("D" + std::to_string(r + 1));
        d->localPosition = {x, kCentreY, 0};
        BoxCollider2DDef trigger;
        trigger.isTrigger = true;
        trigger.size = {0.1f, 0.1f};
        d->Add<BoxCollider2D>(trigger);
        mgr.detector[static_cast<size_t>(r)] = d->Add<Detector>();
    }
    // The middle reel's symbol picks the neon lamp that stays lit after a spin.
    mgr.D = mgr.detector[1];
}

} // namespace

// Builds the screen around one manager on the canvas. The manager is created before Reels, which
// fills its sp and detector arrays, and its other fields are set as the widgets they point to are
// made.
void BuildZombieMini(Engine& engine, int scene) {
    const MiniMachine& m = Machine(scene);
    ReelLayout cabinet;
    cabinet.cell = kCell;
    cabinet.pitch = kPitch / 2; // the frame spans the three reels
    cabinet.centre = {0, kCentreY};
    slotkit_ui::Cabinet(engine, cabinet, "themedslots/bg_zombie", "night");
    Speakers speakers = MakeSpeakers(engine);
    Node* canvas = ui::Canvas(engine, "Canvas");
    ZombieMiniManager* mgr = canvas->Add<ZombieMiniManager>();
    // Neither machine nor beforeLeave is set on this menu, so home() goes straight to its banner
    // and save steps.
    ZombieMenu* menu = canvas->Add<ZombieMenu>();
    menu->audio = speakers.oneShots;
    menu->bttnsound = Sound("click");
    mgr->scenename = m.scenename;
    mgr->backscene = m.backscene;
    mgr->audio = speakers.oneShots;
    mgr->spinsound = Sound("reel_spin");
    mgr->Winsound = Sound("coin_win");
    Reels(engine, *mgr, m);

    Node* top = ui::Group(canvas, "TopBar", {0, 310}, {1280, 100});
    Text* title = house::Label(top, "Title", m.title, {0, 6}, {480, 60}, house::TextRole::Title);
    title->shadow = true;
    mgr->coinstext = CounterCard(top, "Gold", "coin", "gold won", {-480, 0}, house::gold_bright);
    mgr->GemsText = CounterCard(top, "Gems", "gem", "gems won", {480, 0}, house::sapphire_light);
    mgr->leveltext = house::Label(top, "Level", "LEVEL 1", {-480, -52}, {200, 30},
                                  house::TextRole::Small, house::gold_bright);

    // Neon lamps round the window, chased while the reels turn.
    const Vec2 lamps[] = {{-420, 150}, {420, 150}, {420, -140}, {-420, -140}, {0, 200}};
    // Each lamp is a faint star that stays and a bright burst over it that the manager switches.
    // The order of lamps is the order of the chase: the four corners clockwise from the top left,
    // then the top centre.
    for (size_t k = 0; k < 5; ++k) {
        house::Icon(canvas, "Lamp" + std::to_string(k + 1), "star", lamps[k], 40,
                    Color(0.55f, 1, 0.35f, 0.45f));
        Image* on = ui::Image(canvas, "Neon" + std::to_string(k + 1), house::UiArt("burst"),
                              lamps[k], {120, 120});
        on->raycastTarget = false;
        on->color = Color(0.55f, 1, 0.35f, 0.9f);
        mgr->NeonImages[k] = &on->node();
        on->node().SetActive(false);
    }
    // The result line over the middle row.
    Image* line = ui::Image(canvas, "ResultLine", nullptr, {0, kCentreY * 72}, {620, 6});
    line->color = house::emerald_light;
    line->raycastTarget = false;
    mgr->lines = &line->node();

    Node* bottom = ui::Group(canvas, "Bottom", {0, -262}, {1280, 160});
    mgr->spinstext = CounterCard(bottom, "Spins", "play", "free spins", {-420, 0}, house::cream);
    // The spin button has a group of its own because the manager hides the whole group during a
    // spin; the spins counter stays outside it and remains visible.
    Node* bttns = ui::Group(bottom, "Buttons", {0, 0}, {200, 160});
    Button* spin = ui::Button(bttns, "Spin", house::UiArt("button_round_gold"), {0, 6}, {140, 140});
    house::AddPressFeedback(spin);
    house::Icon(&spin->node(), "Icon", "play", {0, 0}, 64, house::text_on_gold);
    spin->onClick.AddListener([mgr] { mgr->SpinControl(); });
    mgr->bttns = bttns;
    house::Label(bottom, "BarCaption", "Lucky bar", {400, 34}, {240, 28}, house::TextRole::Small,
                 house::text_dim);
    ui::Image(bottom, "BarTrack", house::UiArt("bar_bg"), {400, 0}, {240, 32}, true);
    Node* fill = ui::Group(bottom, "BarFill", {400, 0}, {232, 24});
    mgr->bar = fill->AddWith<Image>([](Image& i) {
        i.sprite = house::UiArt("bar_fill_green");
        i.type = Image::Type::Filled;
        i.raycastTarget = false;
    });
    mgr->bar->SetFillAmount(0);
    mgr->bareffect = Banner(bottom, "BarGlow", "", {400, 0});

    mgr->Effects = Banner(canvas, "Effects", "", {0, 40});
    mgr->MoreCoinseffect = CoinBurst(canvas, "Coins", {-300, -200}, 70);
    mgr->MoreCoinseffect2 = CoinBurst(canvas, "Coins2", {300, -200}, 110);
    // Placed 60 units below the gem counter, which stands at (480, 310) on the canvas; MoreCoins2
    // shows it and PanelOff hides it.
    Node* gemsFx = ui::Group(canvas, "GemsEffect", {480, 250}, {10, 10});
    gemsFx->AddWith<ParticleBurst>([](ParticleBurst& b) {
        b.sprites = {Resources::LoadSprite("ui/gem")};
        b.count = 14;
        b.size = 36;
        b.speed = {200, 380};
        b.gravity = 500;
    });
    gemsFx->SetActive(false);
    mgr->GemsEffect = gemsFx;
    Node* popup = ui::Group(canvas, "PopUp", {0, 40}, {600, 200});
    mgr->Winamounttext =
        house::Label(popup, "Text", "", {0, 0}, {600, 180}, house::TextRole::Title);
    mgr->Winamounttext->fontSize = 60;
    mgr->Winamounttext->shadow = true;
    // Hidden until PatternCheck has written the win text.
    popup->SetActive(false);
    mgr->PopUp = popup;
    Button* home = house::IconButton(top, "Home", "home", {-592, -100});
    home->onClick.AddListener([menu] { menu->home(); });
    mgr->summary = MiniGameSummary::Build(canvas); // over everything else
    ScreenKeysOn(
        canvas, [menu] { menu->home(); },
        [mgr] {
            // SpinControl makes this check too, and also refuses while the reels turn or no spins
            // are left.
            if (mgr->bttns->activeInHierarchy()) {
                mgr->SpinControl();
            }
        });
}

} // namespace gild
