// The bonus mini-game screens: the card-pair games (scenes 12, 15, 16) and the piñata
// (scene 13), with the coin burst that flies to the gold counter.

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "themedslots/BellaMini.h"
#include "themedslots/CardFlip.h"
#include "themedslots/MiniGameSummary.h"
#include "themedslots/Scenes.h"
#include "themedslots/SlotScreenKit.h"
#include "themedslots/ZombieMenu.h"
#include "themedslots/coinmoving.h"
#include "themedslots/pinatascript.h"

#include <string>
#include <vector>

namespace gild {
namespace {

using namespace slotkit_ui;

constexpr int kPurple = 1;

// Faces are pictures under themedslots/ ("cards/ring", "zombie/ghost").
struct CardTheme {
    const char* title;
    // BuildCardPairs deals partners[0] as card id 1 and partners[1] as id 2, the pair that wins
    // when turned in succession.
    const char* partners[2];
    const char* bonus;
    // Four pictures are spread over the ids 3, 4 and 6 to 18, so one picture stands behind several
    // wrong cards.
    const char* wrong[4];
    const char* hint;
};

// Scene 15 gets the Alice theme and 16 the wedding theme; every other number, 12 included, falls
// through to Bella's. The themes are function statics made of string literals, so the returned
// reference and its pointers stay valid after the call.
const CardTheme& ThemeOf(int scene) {
    static const CardTheme bella{"Bella's Pairs",
                                 {"cards/princess", "cards/prince"},
                                 "cards/unicorn",
                                 {"zombie/zombie", "zombie/ghost", "zombie/bat", "zombie/pumpkin"},
                                 "Turn the princess and the prince one after the other, or "
                                 "find the unicorn!"};
    static const CardTheme alice{
        "Alice's Pairs",
        {"cards/girl", "cards/rabbit"},
        "cards/teapot",
        {"cards/caterpillar", "cards/grincat", "cards/joker", "cards/mushroom"},
        "Quick! Alice and the rabbit one after the other, or the teapot."};
    static const CardTheme wedding{
        "Bell & Antonie",
        {"cards/bride", "cards/groom"},
        "cards/ring",
        {"zombie/zombie", "zombie/ghost", "zombie/spider", "zombie/bat"},
        "Find the bride and the groom one after the other, or the ring."};
    return scene == 15 ? alice : scene == 16 ? wedding : bella;
}

// A card: the back and the face, turned by its animator's "flip" and "idle".
Node* Card(Node* parent, const std::string& name, Vec2 at, int id, const char* face) {
    // The root image only takes the taps. Button, Animator and CardFlip sit on this same node, and
    // the pictures under it have raycastTarget off so that they do not catch a tap meant for the
    // button.
    Image* slot =
        ui::Image(parent, name, Resources::LoadSprite("themedslots/card_back"), at, {150, 200});
    slot->color = Color(1, 1, 1, 0); // the hit area; the pictures are children
    Node* c = &slot->node();
    Button* b = c->Add<Button>();
    ui::Image(c, "Back", Resources::LoadSprite("themedslots/card_back"), {0, 0}, {150, 200})
        ->raycastTarget = false;
    // Created after the back, so it covers the back while it is active; no clip switches the back
    // off. The picture is a child of "Face", which lets a single Active track show or hide both.
    Image* front =
        ui::Image(c, "Face", Resources::LoadSprite("themedslots/card_face"), {0, 0}, {150, 200});
    front->raycastTarget = false;
    ui::Image(&front->node(), "Picture", Resources::LoadSprite(std::string("themedslots/") + face),
              {0, 0}, {96, 96})
        ->raycastTarget = false;
    // Both turning clips squeeze the card to 5 % of its width at 0.1 s and swap the face at that
    // same moment, when the card is too narrow for the change to show. Move the two keys together,
    // or the face pops in or out on a wide card.
    AnimationClip down("Down", 0.2f);
    down.Scale("").Key(0, {1, 1, 1}).Key(0.1f, {0.05f, 1, 1}).Key(0.2f, {1, 1, 1});
    down.Active("Face").Key(0, true).Key(0.1f, false);
    AnimationClip up("Up", 0.2f);
    up.Scale("").Key(0, {1, 1, 1}).Key(0.1f, {0.05f, 1, 1}).Key(0.2f, {1, 1, 1});
    up.Active("Face").Key(0, false).Key(0.1f, true);
    // No transition leads into Rest, so a card can only be in it before its first turn.
    AnimationClip rest("Rest", 0.1f);
    rest.Active("Face").Key(0, false);
    Animator* anim = c->Add<Animator>();
    anim->AddClip(rest);
    anim->AddClip(down);
    anim->AddClip(up);
    anim->AddTransition({.from = "Rest", .to = "Up", .conditions = {Condition::IsTrue("flip")}});
    // A card that was turned back stays in Down, not Rest, so Down needs its own way to Up;
    // without it a card could be turned only once.
    anim->AddTransition({.from = "Down", .to = "Up", .conditions = {Condition::IsTrue("flip")}});
    anim->AddTransition({.from = "Up", .to = "Down", .conditions = {Condition::IsTrue("idle")}});
    // Matches Rest from the start, so the face does not depend on the animator having run to be
    // hidden.
    front->node().SetActive(false);
    CardFlip* flip = c->Add<CardFlip>();
    flip->cardanim = anim;
    // The captures are by value because both are locals of this call. The id is what tells
    // CardFlip whether a partner, the bonus or a wrong card was tapped.
    b->onClick.AddListener([flip, id] { flip->OnClick(id); });
    return c;
}

// The coin burst: coins thrown out of `from` that then fly to the gold counter (the world
// object tagged "coinobj" under it).
Node* CoinFlight(Engine& engine, const std::string& name, Vec2 fromWorld, Vec2 counterWorld) {
    // The coins are sprites with physics bodies, so both positions are in world units. At 72
    // canvas units to one world unit, the counter at canvas (-380, 310) is passed as about (-5.28,
    // 4.31).
    Node* root = engine.CreateNode(name);
    Node* target = root->CreateChild("Target");
    target->SetTag("coinobj");
    target->localPosition = {counterWorld.x, counterWorld.y, 0};
    for (int k = 0; k < 10; ++k) {
        Node* c = root->CreateChild("Coin" + std::to_string(k + 1));
        c->localPosition = {fromWorld.x, fromWorld.y, 0};
        // Fans the coins out in steps of 12 degrees: the first at -60, the sixth at 0, the tenth
        // at 48.
        c->SetLocalAngle(-60.0f + 12.0f * static_cast<float>(k));
        c->AddWith<SpriteRenderer>([](SpriteRenderer& s) {
            s.sprite = Resources::LoadSprite("ui/coin");
            s.size = {0.6f, 0.6f};
            s.sortingOrder = 50;
        });
        // With gravity off, the world does not pull the coins down on their way to the counter.
        Rigidbody2D* rb = c->Add<Rigidbody2D>(Rigidbody2DDef{.gravityScale = 0});
        CircleCollider2DDef circle;
        circle.radius = 0.25f;
        CircleCollider2D* cd = c->Add<CircleCollider2D>(circle);
        coinmoving* cm = c->Add<coinmoving>();
        force* f = c->Add<force>();
        f->rb = rb;
        f->cm = cm;
        f->cd = cd;
    }
    // The target and the ten coins share one root that is built switched off, so a single
    // SetActive on it brings up the whole burst.
    root->SetActive(false);
    return root;
}

void Backdrop(Engine& engine, const char* art) {
    Node* bg = engine.CreateNode("Backdrop");
    bg->AddWith<SpriteRenderer>([art](SpriteRenderer& s) {
        s.sprite = Resources::LoadSprite(art);
        // 1280 by 720 canvas units at 72 per world unit give about 17.78 by 10, the size of the
        // full canvas.
        s.size = {1280.0f / 72.0f, 10.0f};
        s.sortingOrder = -100;
    });
}

struct MiniTop {
    Text* coins;
    Text* gems;
    Text* level;
    Node* home;
};
// Builds the strip shared by both kinds of screen and hands back the texts the game scripts write
// to. The home button and the screen keys both end in menu.home(). The lambdas keep a reference to
// menu, so it must live as long as they do; both builders pass a component of the same canvas.
MiniTop MiniTopBar(Node* canvas, const std::string& title, ZombieMenu& menu) {
    Node* top = ui::Group(canvas, "TopBar", {0, 310}, {1280, 100});
    Button* home = house::IconButton(top, "Home", "home", {-592, 0});
    home->onClick.AddListener([&menu] { menu.home(); });
    ScreenKeysOn(canvas, [&menu] { menu.home(); });
    MiniTop t;
    t.home = &home->node();
    t.coins = CounterCard(top, "Gold", "coin", "gold won", {-380, 0}, house::gold_bright);
    t.gems = CounterCard(top, "Gems", "gem", "gems won", {460, 0}, house::sapphire_light);
    Text* name = house::Label(top, "Title", title, {40, 6}, {520, 60}, house::TextRole::Title);
    name->shadow = true;
    t.level = house::Label(top, "Level", "LEVEL 0", {460, -50}, {200, 28}, house::TextRole::Small,
                           house::gold_bright);
    return t;
}

// Returns the banner node and puts its text in *text, so a caller can switch the pop-up and set
// the amount separately. The text is looked up by the child name "Text", which Banner has to
// provide.
Node* WinPopUp(Node* canvas, Text** text) {
    Node* p = Banner(canvas, "PopUp", "", {0, 40});
    *text = p->Find("Text")->Get<Text>();
    return p;
}

// The group only marks where the burst starts, hence its small size. It is built inactive, so the
// caller's script has to switch it on.
Node* GemBurst(Node* canvas, Vec2 at) {
    Node* gemsFx = ui::Group(canvas, "GemsEffect", at, {10, 10});
    gemsFx->AddWith<ParticleBurst>([](ParticleBurst& b) {
        b.sprites = {Resources::LoadSprite("ui/gem")};
        b.count = 14;
        b.size = 36;
        b.speed = {200, 380};
        b.gravity = 500;
    });
    gemsFx->SetActive(false);
    return gemsFx;
}

} // namespace

// Builds the screen for scenes 12, 15 and 16, which differ here only in their theme and in the
// number handed on as thissceneno. Canvas children created later lie over earlier ones, so the
// tint, the pop-up, the bursts and the summary come after the table.
void BuildCardPairs(Engine& engine, int scene) {
    const CardTheme& theme = ThemeOf(scene);
    Backdrop(engine, "ui/bg_casino");
    Speakers speakers = MakeSpeakers(engine);
    Node* canvas = ui::Canvas(engine, "Canvas");
    BellaMini* game = canvas->Add<BellaMini>();
    ZombieMenu* menu = canvas->Add<ZombieMenu>();
    menu->audio = speakers.oneShots;
    menu->bttnsound = Sound("click");
    game->thissceneno = scene;
    // The game and the menu share one speaker for their one-shot sounds.
    game->audio = speakers.oneShots;
    game->Sounds = &speakers.oneShots->node();
    game->winningsound = Sound("big_win");
    game->losesound = Sound("lose");
    game->extrasound = Sound("unlock");
    MiniTop top = MiniTopBar(canvas, theme.title, *menu);
    game->coinstext = top.coins;
    game->GemsText = top.gems;
    game->leveltext = top.level;

    // Twelve places in six pairs of two; each pair has three layouts of its cards, so the
    // partner cards and the bonus card turn up in a new place on every visit.
    Node* table = ui::Group(canvas, "Table", {0, -40}, {1000, 460});
    const char* w0 = theme.wrong[0];
    const char* w1 = theme.wrong[1];
    const char* w2 = theme.wrong[2];
    const char* w3 = theme.wrong[3];
    struct Face {
        int id;
        const char* face;
    };
    // Only 1, 2 and 5 carry a meaning for the card code. The other ids just mean a wrong card, so
    // an id may come with different pictures: 9 shows w0 in one layout and w1 in another.
    const Face p1{1, theme.partners[0]}, p2{2, theme.partners[1]}, bonus{5, theme.bonus};
    // Indexed by pair, then layout, then top or bottom card. Pair 0 holds partner 1 in each of its
    // layouts and pair 1 holds partner 2, so both partners are on the table whichever layouts are
    // shown; a changed layout must keep that. The bonus card is only in layouts 0 and 2 of pair 2,
    // so with layout 1 there is none.
    const std::array<std::array<std::array<Face, 2>, 3>, 6> layouts = {{
        {{{{p1, {3, w0}}}, {{{3, w0}, p1}}, {{{4, w1}, p1}}}},
        {{{{{6, w2}, p2}}, {{p2, {6, w2}}}, {{p2, {7, w3}}}}},
        {{{{bonus, {8, w3}}}, {{{8, w3}, {9, w0}}}, {{{9, w1}, bonus}}}},
        {{{{{10, w1}, {11, w2}}}, {{{11, w2}, {10, w1}}}, {{{12, w3}, {10, w0}}}}},
        {{{{{13, w2}, {14, w3}}}, {{{14, w0}, {13, w2}}}, {{{15, w1}, {14, w3}}}}},
        {{{{{16, w0}, {17, w1}}}, {{{17, w3}, {16, w0}}}, {{{18, w2}, {17, w1}}}}},
    }};
    for (size_t k = 0; k < 6; ++k) {
        // Pairs fill the grid of 6 columns × 2 rows: pair k takes column k, both rows.
        const float x = -425.0f + 170.0f * static_cast<float>(k);
        for (size_t v = 0; v < 3; ++v) {
            // The column centres run from -425 to 425, which leaves 10 units between the 160 wide
            // groups. The three layouts of a pair stand on the same spot.
            Node* variant =
                ui::Group(table, "Pair" + std::to_string(k + 1) + "_" + std::to_string(v), {x, 0},
                          {160, 440});
            Card(variant, "Top", {0, 110}, layouts[k][v][0].id, layouts[k][v][0].face);
            Card(variant, "Bottom", {0, -110}, layouts[k][v][1].id, layouts[k][v][1].face);
            // Starts with layout 0 showing. Since the layouts overlap, only one per pair may be
            // active at a time.
            variant->SetActive(v == 0);
            game->Pairs[k].push_back(variant);
        }
    }
    Node* bottom = ui::Group(canvas, "Bottom", {0, -318}, {1280, 70});
    ui::Image(bottom, "Clock", Resources::LoadSprite("themedslots/cards/clock"), {-560, 0},
              {48, 48})
        ->raycastTarget = false;
    game->timertext = house::Label(bottom, "Timer", "30", {-490, 0}, {100, 44},
                                   house::TextRole::Header, house::gold_bright);
    // The hints differ in length while the box is fixed, so the text is fitted to the box.
    house::Label(bottom, "Hint", theme.hint, {-20, 0}, {820, 40}, house::TextRole::Body,
                 house::text_dim)
        ->bestFit = true;
    // Opens the piñata, whose own "Cards" button leads to scene 12 whichever theme was played
    // here.
    Action(
        bottom, "Pinata", kPurple, "Piñata", {520, 0}, {200, 64}, [menu] { menu->newscene(13); },
        22);
    // A plain tint over the whole canvas. It covers the cards and buttons, so with raycastTarget
    // on it would swallow their taps while shown.
    Image* red = ui::Image(canvas, "TimeUp", nullptr, {0, 0}, {1280, 720});
    red->color = house::ruby.WithAlpha(0.35f);
    red->raycastTarget = false;
    red->node().SetActive(false);
    game->red = &red->node();
    game->popup = WinPopUp(canvas, &game->Winamounttext);
    game->Effects = CoinBurst(canvas, "Effects", {0, -200}, 90);
    game->Effects1 = CoinBurst(canvas, "Effects1", {-300, -200}, 70);
    game->Effects2 = CoinBurst(canvas, "Effects2", {300, -200}, 110);
    // Sixty units below the centre of the gem counter, which MiniTopBar puts at (460, 310); move
    // the two together.
    game->GemsEffect = GemBurst(canvas, {460, 250});
    game->summary = MiniGameSummary::Build(canvas); // over everything else
}

// Builds scene 13: one invisible button takes the taps for four piñata pictures, and pinatascript
// receives the nodes and texts it works on.
void BuildPinata(Engine& engine) {
    Backdrop(engine, "ui/bg_casino");
    Speakers speakers = MakeSpeakers(engine);
    Node* canvas = ui::Canvas(engine, "Canvas");
    pinatascript* p = canvas->Add<pinatascript>();
    ZombieMenu* menu = canvas->Add<ZombieMenu>();
    menu->audio = speakers.oneShots;
    menu->bttnsound = Sound("click");
    p->audio = speakers.oneShots;
    p->Sounds = &speakers.oneShots->node();
    p->winningsound = Sound("coin_win");
    MiniTop top = MiniTopBar(canvas, "Piñata Party", *menu);
    p->coinstext = top.coins;
    p->GemsText = top.gems;
    p->leveltext = top.level;

    // The rope reaches down to y 127 and the piñata's top edge is at 146, so the rope's end is
    // tucked behind the pictures, which are created later.
    Image* rope =
        ui::Image(canvas, "Rope", Resources::LoadSprite("themedslots/rope"), {0, 182}, {16, 110});
    rope->raycastTarget = false;
    p->rope = &rope->node();
    // Larger than the 260 by 272 pictures, so a near miss still counts. The pictures lie over it
    // and let taps through because their raycastTarget is off.
    Button* tap = ui::Button(canvas, "Pinata", nullptr, {0, 10}, {300, 320});
    tap->node().Get<Image>()->color = Color(1, 1, 1, 0);
    tap->onClick.AddListener([p] { p->Tap(); });
    // Needs the ScreenKeys on the canvas, so it has to come after MiniTopBar, which calls
    // ScreenKeysOn. The active check keeps the key from tapping while the button is hidden.
    canvas->Get<ScreenKeys>()->mainAction = [p] {
        if (p->bttn && p->bttn->activeInHierarchy()) {
            p->Tap();
        }
    };
    p->bttn = &tap->node();
    for (size_t k = 0; k < 4; ++k) {
        Image* pic = ui::Image(canvas, "Pinata" + std::to_string(k + 1),
                               Resources::LoadSprite("themedslots/pinata_" + std::to_string(k + 1)),
                               {0, 10}, {260, 272});
        pic->raycastTarget = false;
        // The first and last keys are both -6 degrees, so the loop closes without a jump.
        AnimationClip swing("Swing", 2.0f);
        swing.SetLoop().RotationZ().Key(0, -6).Key(1.0f, 6).Key(2.0f, -6);
        pic->node().Add<Animator>()->AddClip(swing);
        // All four start hidden, so none shows until one is switched on.
        pic->node().SetActive(false);
        p->Pinatas[k] = &pic->node();
    }
    Node* bottom = ui::Group(canvas, "Bottom", {0, -300}, {1280, 90});
    p->SpinsText = CounterCard(bottom, "Taps", "play", "taps left", {-420, 0}, house::cream);
    house::Label(bottom, "Hint", "Tap the piñata: every tap breaks out a prize!", {60, 0},
                 {640, 40}, house::TextRole::Body, house::text_dim);
    Action(
        bottom, "Cards", kPurple, "Card Pairs", {520, 0}, {220, 64}, [menu] { menu->newscene(12); },
        22);
    Node* popup = WinPopUp(canvas, &p->Winamounttext);
    // WinPopUp places the banner at y 40; here it sits 20 lower. On this screen the pop-up itself
    // serves as Effects, while in the card game that field holds a coin burst.
    popup->localPosition = {0, 20, 0};
    p->Effects = popup;
    // Coins burst out of the piñata and fly to the gold counter.
    p->Effects1 = CoinFlight(engine, "CoinFlight", {0, 0.2f}, {-380.0f / 72, 310.0f / 72});
    p->Effects2 = CoinBurst(canvas, "Effects2", {0, -60}, 90);
    p->GemsEffect = GemBurst(canvas, {460, 250});
    p->summary = MiniGameSummary::Build(canvas); // over everything else
}

} // namespace gild
