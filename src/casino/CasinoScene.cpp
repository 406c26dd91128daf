// The casino hub: backdrop, game chooser, the four game panels and the hub's shared
// screens (banner, congratulation effect, shop pop-up, loading screen, notices).

#include "casino/CasinoPanels.h"
#include "casino/GameManager.h"
#include "casino/HeadTailAnimScript.h"
#include "casino/LevelLoader.h"
#include "casino/MenuManager.h"
#include "casino/SaveSystem.h"
#include "casino/Scenes.h"
#include "casino/SoundManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuild.h"

namespace gild {
namespace {

using namespace casino_ui;

// The size is in world units at 72 pixels each: 1280 / 72 is about 17.8 wide and 720 / 72 is 10
// high, the same 16:9 shape as the panels' 1280 x 720. The order of -100 keeps the picture behind
// sprites with a higher sorting order.
void Backdrop(Engine& engine) {
    Node* bg = engine.CreateNode("Backdrop");
    bg->AddWith<SpriteRenderer>([](SpriteRenderer& s) {
        s.sprite = Resources::LoadSprite("ui/bg_casino");
        s.size = {1280.0f / 72.0f, 10.0f};
        s.sortingOrder = -100;
    });
}

// Each source sits on a child node of its own, so music, win and lose clips can sound together and
// be stopped apart. The returned manager is handed to the panel builders, so this runs before
// them.
SoundManager* SoundBankNode(Engine& engine) {
    Node* n = engine.CreateNode("Sound");
    auto source = [&](const char* name, const char* clip) {
        Node* s = n->CreateChild(name);
        AudioSource* a = s->Add<AudioSource>();
        a->SetClip(SoundBank::Get(clip));
        a->SetVolume(0.8f);
        return a;
    };
    SoundManager* sound = n->Add<SoundManager>();
    sound->musicSource = source("Music", "lounge_music");
    sound->Winmusicsoure = source("Win", "win");
    sound->losemusicsource = source("Lose", "lose");
    // Position matters: 0 is the lounge music, and 1 to 4 are the clips of games 1 to 4 in the
    // order of the hub's Games list. Add a new clip at the end, or the later ones change number.
    sound->sounds = {SoundBank::Get("lounge_music"), SoundBank::Get("wheel_spin"),
                     SoundBank::Get("coin_flip"), SoundBank::Get("dice_roll"),
                     SoundBank::Get("reel_spin")};
    return sound;
}

// The tile of one game on the chooser.
void GameTile(Node* chooser, GameManager& hub, int index, const char* emoji, const char* name,
              const char* line, bool open) {
    // Tiles are 270 wide and 300 apart, which leaves gaps of 30. Index 0 lands at -450 and index 3
    // at 450, so four tiles are centred on the screen; a fifth would need new numbers here.
    const float x = -450.0f + 300.0f * static_cast<float>(index);
    Image* card = ui::Image(chooser, std::string("Tile") + std::to_string(index + 1), Art("card"),
                            {x, -30}, {270, 400}, true);
    Node* c = &card->node();
    ui::Image(c, "Burst", Art("burst"), {0, 86}, {220, 220})->color = Color(1, 1, 1, 0.45f);
    ui::Image(c, "Picture", Resources::Emoji(emoji, 120), {0, 86}, {120, 120});
    Label(c, "Name", name, {0, -20}, {240, 40}, 28, kGold, true)->shadow = true;
    Text* l = Label(c, "Line", line, {0, -68}, {230, 56}, 18, kDim);
    l->wrap = true;
    // The index is captured by value because this parameter is gone when the click comes. The hub
    // is captured by reference and so has to outlive the tile. The index counts from 0, unlike the
    // node name, which counts from 1.
    ActionButton(
        c, "Play", open ? "gold" : "disabled", {0, -148}, {200, 64}, open ? "Play" : "Coming soon",
        [&hub, index] { hub.SelectGame(index); }, 22);
    if (!open) {
        ui::Image(c, "Lock", Art("lock"), {90, 160}, {48, 48})->raycastTarget = false;
        card->color = Color::Rgb(0xA7A1B0);
    }
}

// The tile indices 0 to 3 must follow the order of the hub's Games list in BuildCasino, since a
// tile passes its index to SelectGame.
Node* Chooser(Node* canvas, GameManager& hub) {
    Node* chooser = ui::Group(canvas, "GameSelect", {0, 0}, {1280, 720});
    ui::Image(chooser, "Ribbon", Art("panel_header"), {0, 236}, {460, 88}, true);
    Label(chooser, "Title", "Table Games", {0, 240}, {400, 48}, 32, kCream, true);
    GameTile(chooser, hub, 0, "🎡", "Colour Wheel", "Pick a colour and win up to 20 times your bet",
             true);
    GameTile(chooser, hub, 1, "🪙", "Coin Flip", "Call heads or tails and double your bet", true);
    GameTile(chooser, hub, 2, "🎲", "Big or Small", "Bet on the dice's total: big or small", true);
    GameTile(chooser, hub, 3, "🎰", "Lucky Spinner", "Three reels, seven symbols, up to 50x", true);
    return chooser;
}

// The hub's top bar on the chooser: home, the wallet and the shop.
MenuManager* HubMenu(Node* canvas, GameManager& hub) {
    // The menu node is kept in the hub at the end, so the hub can reach the whole bar as one. The
    // returned MenuManager still lacks its ShopPanel: the pop-up is built later, and BuildCasino
    // joins the two.
    Node* menu = ui::Group(canvas, "Menu", {0, 318}, {1280, 84});
    IconButton(menu, "Home", "home", {-596, 0}, [&hub] { hub.newleve(1); });
    ui::Image(menu, "Logo", Art("logo"), {-380, 0}, {220, 72})->preserveAspect = true;
    Image* card = ui::Image(menu, "Wallet", Art("card"), {400, 0}, {300, 60}, true);
    ui::Image(&card->node(), "Icon", Art("coin"), {-120, 0}, {44, 44})->raycastTarget = false;
    Text* amount = Label(&card->node(), "Value", "0", {-8, 1}, {180, 40}, 24, kGold, true);
    amount->hAlign = HAlign::Left;
    amount->bestFit = true;
    MenuManager* mm = menu->Add<MenuManager>();
    mm->amountext = amount;
    Button* plus = IconButton(&card->node(), "Shop", "plus", {118, 0}, [&hub] { hub.GotoShop(); });
    plus->node().localScale = {0.8f, 0.8f, 1};
    hub.Menu = menu;
    return mm;
}

// The banner that CoinFlipper writes the player's call on, through HeadTailAnimScript::instance.
// One flag, IsHeadTail, drives it: true leads from Idle or Hidden to Shown, false from Shown to
// Hidden. Idle has no way to Hidden, so a flag that is still false plays no fade at the start.
void Banner(Node* canvas) {
    Node* banner = ui::Group(canvas, "Banner", {-230, 200}, {520, 84});
    ui::Image(banner, "Ribbon", Art("panel_header"), {0, 0}, {520, 84}, true);
    Text* t = Label(banner, "Text", "", {0, 4}, {440, 44}, 28, kCream, true);
    t->bestFit = true;
    // Starting at alpha 0 keeps the ribbon unseen before the first clip has run. It lies over the
    // panels, so it must let clicks through even while it shows.
    banner->AddWith<CanvasGroup>([](CanvasGroup& g) {
        g.alpha = 0;
        g.blocksRaycasts = false;
    });
    AnimationClip idle("Idle", 0.1f); // before the first selection: nothing to fade out
    idle.Opacity("").Key(0, 0);
    AnimationClip hidden("Hidden", 0.2f);
    hidden.Opacity("").Key(0, 1).Key(0.2f, 0);
    hidden.Scale("").Key(0, {1, 1, 1}).Key(0.2f, {0.8f, 0.8f, 1});
    // The pop overshoots: the scale goes from 0.4 to 1.08 in 0.2 s and settles at 1 by 0.3 s,
    // while the opacity is full after 0.15 s. It ends at scale 1 and opacity 1, exactly where
    // Hidden begins, so the change between them has no jump.
    AnimationClip shown("Shown", 0.3f);
    shown.Opacity("").Key(0, 0).Key(0.15f, 1);
    shown.Scale("")
        .Key(0, {0.4f, 0.4f, 1}, Ease::EaseOut)
        .Key(0.2f, {1.08f, 1.08f, 1})
        .Key(0.3f, {1, 1, 1});
    Animator* anim = banner->Add<Animator>();
    anim->AddClip(idle);
    anim->AddClip(hidden);
    anim->AddClip(shown);
    anim->DeclareBool("IsHeadTail", false);
    // The state names here must match the clip names above, and the flag name the one declared.
    anim->AddTransition(
        {.from = "Idle", .to = "Shown", .conditions = {Condition::IsTrue("IsHeadTail")}});
    anim->AddTransition(
        {.from = "Hidden", .to = "Shown", .conditions = {Condition::IsTrue("IsHeadTail")}});
    anim->AddTransition(
        {.from = "Shown", .to = "Hidden", .conditions = {Condition::IsFalse("IsHeadTail")}});
    HeadTailAnimScript* script = banner->Add<HeadTailAnimScript>();
    script->anim = anim;
    script->headTailAnimTxt = t;
}

// A burst of coins and stars that waits on an inactive node; whoever wants it activates the node.
// The caller gets the ParticleBurst and reaches the node through it.
ParticleBurst* CoinShower(Node* parent, const char* name, Vec2 at, float direction) {
    Node* n = ui::Group(parent, name, at, {10, 10});
    ParticleBurst* p = n->AddWith<ParticleBurst>([direction](ParticleBurst& b) {
        b.sprites = {Resources::LoadSprite("ui/coin"), Resources::LoadSprite("ui/star")};
        b.count = 30;
        b.size = 40;
        b.direction = direction;
        b.spread = 50;
        b.speed = {380, 640};
        b.gravity = 900;
        b.randomAngle = true;
    });
    n->SetActive(false);
    return p;
}

// Builds the effect as four separate nodes listed in hub.congratsEffect. Their parent stays
// active, so the hub only has to switch the listed ones; a node added here but left out of the
// list would not follow them.
void Congrats(Node* canvas, GameManager& hub) {
    Node* fx = ui::Fill(canvas, "Congrats");
    Image* glow = ui::Image(fx, "Glow", Art("burst"), {0, 210}, {300, 300});
    glow->raycastTarget = false;
    AnimationClip turn("Turn", 6.0f);
    // The last key, 360 degrees, looks the same as the first, 0, so the loop repeats every 6 s
    // without a visible jump.
    turn.SetLoop().RotationZ().Key(0, 0).Key(6.0f, 360);
    glow->node().Add<Animator>()->AddClip(turn);
    Text* title = Label(fx, "Title", "Congratulations!", {0, 215}, {700, 70}, 48, kGold, true);
    title->shadow = true;
    title->shadowColor = kNight;
    // The two showers mirror each other: they start at x -560 and 560, and their directions, 65
    // and 115, lie 25 to either side of 90.
    hub.congratsEffect = {&glow->node(), &title->node(),
                          &CoinShower(fx, "CoinsLeft", {-560, -300}, 65)->node(),
                          &CoinShower(fx, "CoinsRight", {560, -300}, 115)->node()};
    glow->node().SetActive(false);
    title->node().SetActive(false);
}

// The pop-up for a bet the balance does not cover. Its buttons act through the hub, which
// therefore must outlive them.
void ShopPopUp(Node* canvas, GameManager& hub) {
    Node* d = Dialog(canvas, "ShopPopUp", {0, 0}, {600, 360}, "Not enough gold", true);
    ui::Image(d, "Coin", Art("coin"), {0, 70}, {72, 72})->raycastTarget = false;
    Text* body = Label(d, "Body",
                       "Your gold does not cover this bet. Lower the bet, or top up your gold in "
                       "the coin shop.",
                       {0, -14}, {500, 84}, 22, kCream);
    body->wrap = true;
    ActionButton(d, "Shop", "green", {-130, -116}, {220, 68}, "Coin Shop",
                 [&hub] { hub.GotoShop(); });
    ActionButton(d, "Close", "red", {130, -116}, {220, 68}, "Close",
                 [&hub] { hub.ShopPopUpToggle(false); });
    // Dialog returns the inner box, while its parent is the dimmed full-screen layer. The hub has
    // to switch the parent: hiding only the box would leave the dimming on the screen.
    hub.shopPopUp = d->parent();
    hub.shopPopUp->SetActive(false);
}

// The hub keeps both the toast and its text: one to show or hide, the other to fill. The text
// shrinks to fit, so a longer message stays within the 520 wide line.
void Notice(Node* canvas, GameManager& hub) {
    Image* toast = ui::Image(canvas, "Notice", Art("toast"), {0, -300}, {560, 60}, true);
    hub.noticeText = Label(&toast->node(), "Text", "", {0, 1}, {520, 40}, 22, kCream, true);
    hub.noticeText->bestFit = true;
    hub.notice = &toast->node();
    hub.notice->SetActive(false);
}

void Loader(Node* canvas) {
    // The loader starts with the scene; only its screen waits hidden.
    Node* layer = ui::Fill(canvas, "Loader");
    Node* screen = ui::Fill(layer, "Screen");
    screen->AddWith<Image>([](Image& i) { i.sprite = Resources::LoadSprite("ui/bg_loading"); });
    ui::Image(screen, "Logo", Art("logo"), {0, 60}, {540, 177})->preserveAspect = true;
    Image* track = ui::Image(screen, "Bar", Art("bar_bg"), {0, -200}, {600, 36}, true);
    // The fill area is 8 smaller than the 600 x 36 track both ways, which leaves an even border of
    // 4 around the gold.
    Node* fillArea = ui::Group(&track->node(), "FillArea", {0, 0}, {592, 28});
    Node* fillNode = ui::Group(fillArea, "Fill", {0, 0}, {592, 28});
    fillNode->AddWith<Image>([](Image& i) {
        i.sprite = Resources::LoadSprite("ui/bar_fill_gold");
        // Slicing keeps the rounded ends in shape while the slider changes the width of the fill.
        i.type = Image::Type::Sliced;
    });
    Slider* slider = track->node().Add<Slider>();
    slider->fillRect = fillNode;
    // The bar only reports progress, so the player must not be able to drag it.
    slider->interactable = false;
    Text* pct = Label(screen, "Progress", "0%", {0, -250}, {200, 40}, 26, kGold, true);
    pct->shadow = true;
    Label(screen, "Caption", "Loading…", {0, -150}, {300, 40}, 22, kCream)->shadow = true;
    LevelLoader* loader = layer->Add<LevelLoader>();
    loader->loadingScrn = screen;
    loader->slider = slider;
    loader->progressTxt = pct;
    screen->SetActive(false);
}

} // namespace

// Builds the whole hub, in an order that matters: the sound manager and the GameManager come first
// because the builders below take references to them, and the loader comes last among the canvas
// layers.
void BuildCasino(Engine& engine) {
    Backdrop(engine);
    SoundManager* sound = SoundBankNode(engine);
    engine.CreateNode("SaveSystem")->Add<SaveSystem>();
    Node* canvas = ui::Canvas(engine, "Canvas");
    GameManager* hub = canvas->Add<GameManager>();
    // Back and main-action keys go to the hub, which passes them on to what the panels registered
    // with WireResultCloser and WireMainAction.
    canvas->AddWith<ScreenKeys>([hub](ScreenKeys& keys) {
        keys.back = [hub] { hub->Back(); };
        keys.mainAction = [hub] { hub->MainAction(); };
    });

    // The list order is the game order: wheel, coin, dice, spinner, matching the chooser's indices
    // 0 to 3. A braced list is evaluated from left to right, so the panels are also created in
    // this order.
    hub->Games = {
        BuildWheelPanel(engine, canvas, *hub, *sound), BuildCoinPanel(canvas, *hub, *sound),
        BuildDicePanel(engine, canvas, *hub, *sound), BuildSpinnerPanel(canvas, *hub, *sound)};
    hub->gameselectScrn = Chooser(canvas, *hub);
    MenuManager* menu = HubMenu(canvas, *hub);
    Banner(canvas);
    Congrats(canvas, *hub);
    ShopPopUp(canvas, *hub);
    // This has to follow ShopPopUp, which sets hub->shopPopUp; earlier, the menu would get a null
    // panel.
    menu->ShopPanel = hub->shopPopUp;
    Notice(canvas, *hub);
    Loader(canvas);
}

} // namespace gild
