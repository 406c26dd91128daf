// The slot lobby: the level and its bar, four machine cards (three behind locks), the coin
// meter, the banner line, the opening cover, the loading cover of a machine, the welcome
// screen and short notices.

#include "economy/AdManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/input/Input.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "shell/LoadingBar.h"
#include "shell/SlowSpin.h"
#include "themedslots/GlimmerfestTextAnimation.h"
#include "themedslots/LobbyManager.h"
#include "themedslots/Scenes.h"
#include "themedslots/SlotLobbyContent.h"
#include "themedslots/SlotScreenKit.h"

namespace gild {
namespace {

using house::ButtonKind;
using house::TextRole;

constexpr int kLoadingScene = 14; // the loading screen that opens home

// Runs `done` once, `seconds` after the scene starts (the end of the opening cover).
class After : public Behaviour {
public:
    float seconds = 1;
    // Called without a check for an empty function, so it has to be filled in where the component
    // is added, as BuildSlotLobby does.
    std::function<void()> done;
    void OnStart() override {
        CallLater([this] { done(); }, seconds);
    }
};

// A line for the player at the bottom of the screen for 2.5 s.
class Notice : public Behaviour {
public:
    Text* text = nullptr;
    void Say(const std::string& line) {
        node().SetActive(true);
        text->SetText(line);
        // Drops the hide still pending from an earlier line, so the new one gets its full time:
        // lines at 0 s and 2 s leave the toast up until 4.5 s, not 2.5 s.
        CancelCalls();
        CallLater([this] { node().SetActive(false); }, 2.5f);
    }
};

// Each sound gets a child node and source of its own, so setting the clip of one leaves the others
// alone.
AudioSource* Sound(Node* parent, const std::string& name, const char* clip) {
    AudioSource* s = parent->CreateChild(name)->Add<AudioSource>();
    s->SetClip(SoundBank::Get(clip));
    s->SetVolume(0.8f);
    return s;
}

// Builds a full-screen cover with a progress bar. The return value is the cover's node, for
// showing and hiding; the bar's image goes out through `fill`, which is written without a check
// and so must not be null.
Node* Cover(Node* canvas, const std::string& name, const std::string& line, Image** fill) {
    Image* bg = ui::Image(canvas, name, house::UiArt("bg_loading"), {0, 0}, {1280, 720});
    Node* c = &bg->node();
    ui::Image(c, "Logo", house::UiArt("logo"), {0, 60}, {600, 197})->raycastTarget = false;
    ui::Image(c, "Track", house::UiArt("bar_bg"), {0, -200}, {608, 36}, true)->raycastTarget =
        false;
    // Made after the track so that it lies on top, and 8 units smaller each way, which leaves a
    // rim of 4 around it.
    Image* f = ui::Image(c, "Fill", house::UiArt("bar_fill_gold"), {0, -200}, {600, 28});
    f->type = Image::Type::Filled;
    f->SetFillAmount(0);
    f->raycastTarget = false;
    *fill = f;
    house::Label(c, "Text", line, {0, -250}, {700, 32}, TextRole::Body)->shadow = true;
    return c;
}

// Builds the strip along the top and hands the manager the parts that change: leveltext, LevelBar
// and coinstxt. "LEVEL 1" and "0" merely stand there until something writes the real values.
void TopBar(Node* main, LobbyManager& lobby) {
    Node* top = ui::Group(main, "Top", {0, 0}, {1280, 720});
    Button* back = house::IconButton(top, "Back", "back", {-588, 306}, 72);
    back->onClick.AddListener([] { Scenes::Load(kLoadingScene); });
    Image* ribbon =
        ui::Image(top, "Title", house::UiArt("panel_header"), {0, 300}, {420, 88}, true);
    ribbon->raycastTarget = false;
    house::Label(&ribbon->node(), "Text", "Slot Lobby", {0, 8}, {320, 44}, TextRole::Header);

    Image* level = ui::Image(top, "Level", house::UiArt("card"), {-350, 306}, {260, 64}, true);
    level->raycastTarget = false;
    house::Icon(&level->node(), "Star", "star", {-100, 0}, 44);
    lobby.leveltext = house::Label(&level->node(), "Text", "LEVEL 1", {20, 12}, {180, 28},
                                   TextRole::Small, house::gold_bright);
    lobby.leveltext->font = FontFace::SansBold;
    ui::Image(&level->node(), "Track", house::UiArt("bar_bg"), {20, -12}, {180, 20}, true)
        ->raycastTarget = false;
    Image* bar =
        ui::Image(&level->node(), "Bar", house::UiArt("bar_fill_green"), {20, -12}, {174, 14});
    bar->type = Image::Type::Filled;
    bar->raycastTarget = false;
    lobby.LevelBar = bar;

    Image* wallet = ui::Image(top, "Wallet", house::UiArt("card"), {380, 306}, {280, 60}, true);
    wallet->raycastTarget = false;
    house::Icon(&wallet->node(), "Icon", "credit", {-108, 0}, 46);
    lobby.coinstxt = house::Label(&wallet->node(), "Amount", "0", {24, 1}, {200, 40},
                                  TextRole::Button, house::gold_bright);
    // Lets a long amount shrink to the 200 by 40 box instead of running over the card's edge.
    lobby.coinstxt->bestFit = true;
}

// The lock cover of card `slot` (1..3) and its way to open.
Node* LockCover(Node* card, LobbyManager& lobby, int slot, int price, Vec2 size) {
    Image* cover = ui::Image(card, "Lock", house::UiArt("card"), {0, 0}, size, true);
    cover->color = Color(0.45f, 0.42f, 0.5f, 0.93f);
    Node* c = &cover->node();
    house::Icon(c, "Icon", "lock", {0, 70}, 72);
    // The listeners below outlive this call, so they copy this pointer rather than refer to the
    // parameter.
    LobbyManager* l = &lobby;
    // Card 1 opens by a video and has no price, so `price` goes unused on this path and neither
    // unlock2 nor unlock3 is set.
    if (slot == 1) {
        house::Label(c, "Text", "Watch a short video to open this machine", {0, -8},
                     {size.x - 30, 60}, TextRole::Small);
        Button* b = house::WideButton(c, "Unlock", ButtonKind::Blue, "Watch", {0, -112},
                                      {size.x - 40, 64}, 24);
        b->onClick.AddListener(l, [l] { l->Ad_Unlock(); });
        return c;
    }
    // This level is used for the label alone; the button passes on just the price, so the level
    // rule itself has to be kept by the manager's unlock methods.
    const int needed = slot == 2 ? LobbyManager::kSlot2Level : LobbyManager::kSlot3Level;
    house::Label(c, "Text", "Opens at level " + std::to_string(needed), {0, -8}, {size.x - 30, 30},
                 TextRole::Small);
    Button* b = house::WideButton(c, "Unlock", ButtonKind::Green, FormatNumber(price, "N0"),
                                  {0, -112}, {size.x - 40, 64}, 24);
    // Placed from the button's left edge: a card 260 wide gives a button of 220, whose edge is at
    // -110, so the icon sits at -84.
    house::Icon(&b->node(), "Credit", "credit", {-(size.x - 40) / 2 + 26, 2}, 32);
    b->onClick.AddListener(
        l, [l, slot, price] { slot == 2 ? l->Slot2Unlock(price) : l->Slot3Unlock(price); });
    (slot == 2 ? lobby.unlock2 : lobby.unlock3) = &b->node();
    return c;
}

// Lays out the four cards and puts locks on the last three. Locks and prices follow the position
// in the content list, not the machine: moving an entry to the front of the file leaves it without
// a lock.
void Machines(Node* main, LobbyManager& lobby, const SlotLobbyContent& content) {
    Node* row = ui::Group(main, "Machines", {0, -10}, {1240, 340});
    const Vec2 size{260, 330};
    for (int i = 0; i < 4; ++i) {
        const LobbyMachine& m = content.machines[i];
        // Gives -435, -145, 145 and 435, centred on the row. Cards 260 wide at steps of 290 leave
        // gaps of 30, and the outer edges at 565 stay inside the row's half width of 620.
        const float x = -435.0f + 290.0f * static_cast<float>(i);
        Image* card =
            ui::Image(row, "Slot" + std::to_string(i), house::UiArt("card"), {x, 0}, size, true);
        card->raycastTarget = false;
        Node* c = &card->node();
        Image* glow = ui::Image(c, "Glow", house::UiArt("burst"), {0, 50}, {200, 200});
        glow->raycastTarget = false;
        glow->color = Color(1, 1, 1, 0.35f);
        ui::Image(c, "Picture", Resources::LoadSprite(m.picture), {0, 50}, {112, 112})
            ->raycastTarget = false;
        house::Label(c, "Name", m.name, {0, -38}, {size.x - 24, 34}, TextRole::Button,
                     house::gold_bright)
            ->bestFit = true;
        Button* play = house::WideButton(c, "Play", ButtonKind::Gold, "Play", {0, -112},
                                         {size.x - 40, 64}, 24);
        LobbyManager* l = &lobby;
        // Copied into the listener, so a click does not depend on this loop's variables.
        const int scene = m.scene;
        play->onClick.AddListener(l, [l, scene] { l->LoadScenes(scene); });
        // The cover must come after the Play button to lie over it. It is as large as the card,
        // and its Unlock button has the same place and size as Play.
        if (i == 1) {
            lobby.lock1 = LockCover(c, lobby, 1, 0, size);
        } else if (i == 2) {
            lobby.lock2 = LockCover(c, lobby, 2, content.slot2Price, size);
        } else if (i == 3) {
            lobby.lock3 = LockCover(c, lobby, 3, content.slot3Price, size);
        }
    }
}

// Stacks the wheel, track, ring and coin on one centre, so the order in which they are made is the
// order from back to front.
void Meter(Node* main, LobbyManager& lobby) {
    Node* meter = ui::Group(main, "Meter", {-200, -264}, {520, 130});
    Image* wheel = ui::Image(meter, "Wheel", house::UiArt("burst"), {-190, 0}, {170, 170});
    wheel->raycastTarget = false;
    // At 30 degrees a second a full turn takes 12 s.
    wheel->node().AddWith<SlowSpin>([](SlowSpin& s) { s.degreesPerSecond = 30; });
    wheel->node().SetActive(false); // shown when the opening cover goes
    lobby.WheelObj = &wheel->node();
    ui::Image(meter, "Track", Resources::LoadSprite("themedslots/meter_track"), {-190, 0},
              {112, 112})
        ->raycastTarget = false;
    Image* ring = ui::Image(meter, "Fill", Resources::LoadSprite("themedslots/meter_ring"),
                            {-190, 0}, {112, 112});
    ring->type = Image::Type::Filled;
    // The ring fills round its centre instead of along a side: an amount of 0.25 shows a quarter
    // of the circle. It starts at 0, and the manager drives it through _image.
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->SetFillAmount(0);
    ring->raycastTarget = false;
    lobby._image = ring;
    house::Icon(meter, "Coin", "credit", {-190, 0}, 56);
    Text* t = house::Label(
        meter, "Text", "Every full meter pays 1 credit.\nHold the mouse down to fill it faster!",
        {70, 0}, {330, 80}, TextRole::Small);
    t->shadow = true;
    t->hAlign = HAlign::Left;
}

void VideoButton(Node* main, LobbyManager& lobby) {
    Button* b = house::WideButton(main, "VideoButton", ButtonKind::Blue, "Free Credit", {420, -264},
                                  {300, 72});
    house::Icon(&b->node(), "Play", "play", {-120, 2}, 40);
    LobbyManager* l = &lobby;
    // videoBttnPress runs whether or not there is an ad manager. Without one the player gets a
    // notice instead; l->notice is read at the click, which is why NoticeToast may set it after
    // this button is built.
    b->onClick.AddListener(l, [l] {
        l->videoBttnPress();
        if (AdManager* ads = AdManager::Instance) {
            ads->ShowRewardedAd(); // the reward is credit (slot1Unlock stays 0)
        } else if (l->notice) {
            l->notice("No video is ready right now. Try again in a moment.");
        }
    });
    lobby.VidepAdbttn = &b->node();
}

// The close control and "Let's Play" both end in WelcomeOff, so there is one way out to maintain.
// The panel is built hidden and handed over as welcomeScreen.
void Welcome(Node* canvas, LobbyManager& lobby) {
    house::Panel p = house::MakePanel(canvas, "WelcomeScreen", "Welcome!", {720, 440});
    LobbyManager* l = &lobby;
    p.close->onClick.AddListener(l, [l] { l->WelcomeOff(); });
    house::Icon(p.body, "Icon", "star", {0, 110}, 64);
    house::Label(p.body, "Text",
                 "This is the Slot Lobby. The first machine is open; watch a video for the "
                 "second, and buy the others with credit as your level grows. The coin meter "
                 "pays you a credit every time it fills.",
                 {0, 10}, {600, 130}, TextRole::Body);
    Button* ok =
        house::WideButton(p.body, "Play", ButtonKind::Gold, "Let's Play", {0, -120}, {280, 72});
    ok->onClick.AddListener(l, [l] { l->WelcomeOff(); });
    lobby.welcomeScreen = p.root;
    p.root->SetActive(false);
}

void NoticeToast(Node* canvas, LobbyManager& lobby) {
    Image* toast = ui::Image(canvas, "Notice", house::UiArt("toast"), {0, -170}, {640, 64}, true);
    toast->raycastTarget = false;
    Text* t = house::Label(&toast->node(), "Text", "", {0, 0}, {600, 44}, TextRole::Body);
    Notice* n = toast->node().AddWith<Notice>([t](Notice& x) { x.text = t; });
    // Gives the manager a plain function, so it needs no knowledge of Notice. The function keeps a
    // bare pointer to the toast's component, so the toast must exist for as long as notice can be
    // called.
    lobby.notice = [n](const std::string& line) { n->Say(line); };
    // Starts hidden; Say switches the node on before it sets the text.
    toast->node().SetActive(false);
}

} // namespace

// Creates the manager first, because each builder after it stores its nodes in the manager's
// fields. The canvas is then filled from back to front: backdrop, main screen, machine loading
// cover, welcome panel, notice and, on top of them all, the opening cover. Adding a screen after
// that cover would leave it visible during the opening.
void BuildSlotLobby(Engine& engine) {
    const SlotLobbyContent& content = SlotLobbyContent::Get();
    Node* manager = engine.CreateNode("LobbyManager");
    // The back key leaves the lobby the way its back button does.
    slotkit_ui::ScreenKeysOn(manager, [] { Scenes::Load(kLoadingScene); });
    LobbyManager* lobby = manager->Add<LobbyManager>();
    Node* sounds = manager->CreateChild("Sounds");
    lobby->coinsound = Sound(sounds, "Coin", "coin_count");
    lobby->ButtonSound = Sound(sounds, "Click", "click");
    lobby->purchasedsound = Sound(sounds, "Unlock", "unlock");

    Node* canvas = ui::Canvas(engine, "Canvas");
    house::Backdrop(canvas, "Background", "bg_casino");
    Node* main = ui::Group(canvas, "Main", {0, 0}, {1280, 720});
    lobby->MainUIScreen = main;
    TopBar(main, *lobby);
    // Starts empty; the animation added below receives this label as its slotText.
    Text* party = house::Label(main, "PartyText", "", {0, 212}, {1000, 60}, TextRole::Title);
    party->shadow = true;
    party->shadowColor = house::night;
    party->node().AddWith<GlimmerfestTextAnimation>(
        [party](GlimmerfestTextAnimation& g) { g.slotText = party; });
    lobby->PartyText = &party->node();
    Machines(main, *lobby, content);
    Meter(main, *lobby);
    VideoButton(main, *lobby);
    main->SetActive(false); // until the opening cover goes

    Image* loading = nullptr;
    lobby->LoadingScreen2 = Cover(canvas, "LoadingScreen2", "Loading the machine…", &loading);
    lobby->loadingBar = loading;
    lobby->LoadingScreen2->SetActive(false);
    Welcome(canvas, *lobby);
    NoticeToast(canvas, *lobby);

    Image* openFill = nullptr;
    Node* cover = Cover(canvas, "Loadingscreen", "Opening the lobby…", &openFill);
    lobby->Loadingscreen = cover;
    cover->AddWith<LoadingBar>([&](LoadingBar& b) {
        b.fill = openFill;
        // Shorter than the 0.8 s below, so the bar has 0.1 s to stand full before LoadingOff is
        // called.
        b.seconds = 0.7f;
    });
    cover->AddWith<After>([lobby](After& a) {
        a.seconds = 0.8f; // before the welcome screen's 1 s
        a.done = [lobby] { lobby->LoadingOff(); };
    });
}

} // namespace gild
