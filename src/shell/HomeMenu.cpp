// The home scene's main canvas: the wallet and level, the wordmark, the four game tiles,
// the buttons to every area of the game and the bar of small buttons.

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/render/Resources.h"
#include "engine/ui/UiBuild.h"
#include "shell/HomeBuild.h"
#include "shell/HouseStyle.h"
#include "shell/LoadSceneScript.h"
#include "shell/NewMenuManager.h"
#include "shell/SavedKeys.h"
#include "shell/SavedNumberLabel.h"
#include "shell/SceneAddons.h"
#include "shell/SceneManagment.h"

namespace gild {

// A negative index is turned away before the registry is asked, so "no such scene" and "not
// registered" give the same answer. The SOON badges and the click handlers both use this test.
bool SceneBuilt(int scene) {
    return scene >= 0 && Engine::Current().registry().ByIndex(scene) != nullptr;
}

// The check comes first, so menu->loading() runs only when there is a scene to go to. A missing
// scene ends in the coming-soon panel and nothing else changes.
void HomeRoutes::OpenArea(int scene) const {
    if (!SceneBuilt(scene)) {
        menu->ComingSoonOnOff(true);
        return;
    }
    menu->loading();
    changer->LoadScene(scene);
}

// Same guard as OpenArea, but the load goes through slotChanger and menu->loading() is not called
// here.
void HomeRoutes::OpenSlot(int scene) const {
    if (!SceneBuilt(scene)) {
        menu->ComingSoonOnOff(true);
        return;
    }
    slotChanger->loadScene(scene);
}

namespace {

using house::ButtonKind;

// A card with the wallet's icon and amount, or the level.
Node* InfoCard(Node* parent, const std::string& name, const std::string& icon, Vec2 at,
               float width) {
    // Positions count from the parent's centre. With a width of 310 the icon's centre lands at
    // -155 + 30 = -125, so the 48 px icon starts 6 px inside the card's left edge.
    Image* card = ui::Image(parent, name, house::UiArt("card"), at, {width, 60}, true);
    card->raycastTarget = false;
    house::Icon(&card->node(), "Icon", icon, {-width / 2 + 30, 0}, 48);
    return &card->node();
}

void Header(Node* canvas) {
    Node* header = ui::Group(canvas, "Header", {0, 312}, {1280, 72});
    // The 310 px card centred on -465 spans -620 to -310, 20 px in from the header's left edge at
    // -640. The level card keeps the same margin on the right: 495 + 125 = 620.
    Node* wallet = InfoCard(header, "Wallet", "coin", {-465, 0}, 310);
    Text* amount = house::Label(wallet, "Amount", "", {22, 1}, {230, 40}, house::TextRole::Button,
                                house::gold_bright);
    // The text is created empty. The key names the saved number to show, and the fallback is set
    // beside it so that both stay together.
    amount->node().AddWith<SavedNumberLabel>([](SavedNumberLabel& l) {
        l.key = saved::NewAllGold;
        l.fallback = saved::NewAllGold.mainMenu;
    });
    // Credit under the gold, so a credit reward shows on the home screen too.
    Node* credit = InfoCard(header, "Credit", "credit", {-465, -68}, 310);
    Text* creditAmount = house::Label(credit, "Amount", "", {22, 1}, {230, 40},
                                      house::TextRole::Button, house::cream);
    creditAmount->node().AddWith<SavedNumberLabel>([](SavedNumberLabel& l) {
        l.key = saved::Credit;
        l.fallback = 0; // nobody has paid any credit yet
    });
    Node* level = InfoCard(header, "Level", "star", {495, 0}, 250);
    Text* levelText = house::Label(level, "Text", "", {22, 1}, {170, 40}, house::TextRole::Button);
    levelText->node().AddWith<SavedNumberLabel>([](SavedNumberLabel& l) {
        l.key = saved::Level;
        l.fallback = saved::Level.mainMenu;
        l.prefix = "LEVEL ";
    });
    // The logo hangs on the canvas and not on the header, so its y of 232 counts from the canvas
    // centre.
    Image* logo = ui::Image(canvas, "Logo", house::UiArt("logo"), {0, 232}, {420, 138});
    logo->raycastTarget = false;
}

// The handlers share one signature, so a pointer to member can sit in the table and a new tile
// needs a row, not a new branch.
struct Tile {
    const char* name;
    const char* picture;
    const char* label;
    void (NewMenuManager::*open)(bool);
};

void GameTiles(HomeBuild& b, Node* canvas) {
    const Tile tiles[] = {
        {"CoinTile", "🪙", "Coin Flip", &NewMenuManager::CoingameONOFF},
        {"DiceTile", "🎲", "Big or Small", &NewMenuManager::DiceGameONOFF},
        {"SlotTile", "🎰", "Classic Slot", &NewMenuManager::SlotgameONOFF},
        {"WheelTile", "🎡", "Colour Wheel", &NewMenuManager::WheelONOFF},
    };
    Node* games = ui::Group(canvas, "Games", {0, 55}, {1100, 200});
    for (int i = 0; i < 4; ++i) {
        const Tile& t = tiles[i];
        // Centres fall at -345, -115, 115 and 345, symmetric about the group. Tiles are 200 wide
        // on a 230 step, which leaves 30 px between them.
        const float x = -345.0f + 230.0f * static_cast<float>(i);
        Button* tile = ui::Button(games, t.name, house::UiArt("card"), {x, 0}, {200, 180});
        house::AddPressFeedback(tile);
        Image* pic =
            ui::Image(&tile->node(), "Picture", Resources::Emoji(t.picture, 88), {0, 22}, {88, 88});
        pic->raycastTarget = false;
        pic->preserveAspect = true;
        house::Label(&tile->node(), "Label", t.label, {0, -56}, {180, 34}, house::TextRole::Button,
                     house::gold_bright)
            ->fontSize = 24;
        NewMenuManager* menu = b.menu;
        // The member pointer is copied out because the table is a local array. The listener runs
        // long after this function has returned, so it must not hold a reference to t or b.
        auto open = t.open;
        tile->onClick.AddListener(menu, [menu, open] { (menu->*open)(true); });
    }
}

// A small "SOON" badge on a button whose area is not in the game yet.
void SoonBadge(Button* button, Vec2 size) {
    // The badge sits on the top right corner. For a 270 x 72 button its centre is (101, 30), so it
    // rises 8 px above the top edge and passes the right edge by 1 px.
    Image* badge = ui::Image(&button->node(), "Soon", house::UiArt("badge"),
                             {size.x / 2 - 34, size.y / 2 - 6}, {70, 28}, true);
    badge->raycastTarget = false;
    // Only the face changes to bold; size and colour still come from the Small role.
    house::Label(&badge->node(), "Text", "SOON", {0, 1}, {60, 22}, house::TextRole::Small)->font =
        FontFace::SansBold;
}

struct Area {
    const char* name;
    const char* label;
    ButtonKind kind;
    const char* area; // key in the content's "areas"; null: the slot menu
};

// The scene index is looked up once, while the menu is built, and the badge is decided then.
// OpenArea tests the scene again at the press.
void AreaButtons(HomeBuild& b, Node* canvas) {
    const Area areas[] = {
        {"Casino", "Casino", ButtonKind::Gold, "casino"},
        {"Slots", "Slot Machines", ButtonKind::Purple, nullptr},
        {"FortuneWheel", "Fortune Wheel", ButtonKind::Blue, "fortune_wheel"},
        {"Town", "Gold Town", ButtonKind::Green, "town"},
        {"MiniGames", "Mini Games", ButtonKind::Purple, "mini_games"},
        {"Runner", "Road Runner", ButtonKind::Red, "runner"},
        {"Balloon", "Balloon Pop", ButtonKind::Blue, "balloon"},
        {"Shop", "Coin Shop", ButtonKind::Green, "shop"},
    };
    Node* group = ui::Group(canvas, "Areas", {0, -158}, {1200, 180});
    const Vec2 size{270, 72};
    for (int i = 0; i < 8; ++i) {
        const Area& a = areas[i];
        // Four columns by two rows. Index 5 gives column 1 of the lower row, at (-145, -44). The
        // steps leave 20 px between columns and 16 px between rows.
        const float x = -435.0f + 290.0f * static_cast<float>(i % 4);
        const float y = i < 4 ? 44.0f : -44.0f;
        Button* button = house::WideButton(group, a.name, a.kind, a.label, {x, y}, size);
        NewMenuManager* menu = b.menu;
        // A null area must be handled before AreaScene is called, since it has no key to look up.
        // This button opens the slot menu in place and gets no badge.
        if (!a.area) {
            button->onClick.AddListener(menu, [menu] { menu->SlotActivve(true); });
            continue;
        }
        const int scene = b.content.AreaScene(a.area);
        if (!SceneBuilt(scene)) {
            SoonBadge(button, size);
        }
        // The routes are copied into the listener, so it does not depend on b still existing when
        // the button is pressed.
        const HomeRoutes routes = b.routes;
        button->onClick.AddListener(menu, [routes, scene] { routes.OpenArea(scene); });
    }
}

// The name becomes the button's node name, and BuildAlertsPanel finds the bell by the path
// "Bar/Notifications". Renaming that entry leaves the bell without its action.
struct Small {
    const char* name;
    const char* icon;
    const char* caption;
};

// Listeners are attached by index, so the order of items and the numbers used below must change
// together.
void BottomBar(HomeBuild& b, Node* canvas) {
    const Small items[] = {
        {"Settings", "gear", "Settings"},    {"HowTo", "help", "How to Play"},
        {"AboutUs", "info", "About"},        {"DailyRewards", "calendar", "Daily Bonus"},
        {"Notifications", "bell", "Alerts"}, {"Exit", "exit", "Quit"},
    };
    Node* bar = ui::Group(canvas, "Bar", {0, -300}, {1000, 100});
    NewMenuManager* menu = b.menu;
    Button* buttons[6];
    for (int i = 0; i < 6; ++i) {
        // Centres run from -275 to 275 in steps of 110, so the 108 px captions stay 2 px apart.
        const float x = -275.0f + 110.0f * static_cast<float>(i);
        buttons[i] = house::IconButton(bar, items[i].name, items[i].icon, {x, 6}, 64);
        Text* caption = house::Label(bar, std::string(items[i].name) + "Caption", items[i].caption,
                                     {x, -42}, {108, 22}, house::TextRole::Small);
        caption->shadow = true;
        caption->shadowColor = house::night;
    }
    buttons[0]->onClick.AddListener(menu, [menu] { menu->SettingsONOFF(true); });
    buttons[1]->onClick.AddListener(menu, [menu] { menu->HowToOnOFF(true); });
    buttons[2]->onClick.AddListener(menu, [menu] { menu->AboutUsOnOff(true); });
    // Daily rewards are a pop-up of the subsystem that owns them (SceneAddons); until one is
    // registered the button opens the coming-soon panel. The bell opens the reminders
    // (BuildAlertsPanel).
    std::function<void()> openRewards = SceneAddons::BuildHomeButton(items[3].name, canvas);
    // An empty std::function tests as false, which here means that no pop-up was registered. The
    // badge size repeats the 64 px given to IconButton.
    if (!openRewards) {
        openRewards = [menu] { menu->ComingSoonOnOff(true); };
        SoonBadge(buttons[3], {64, 64});
    }
    buttons[3]->onClick.AddListener(menu, std::move(openRewards));
    buttons[5]->onClick.AddListener(menu, [] { Application::Quit(); });
}

} // namespace

// BottomBar creates the bell that BuildAlertsPanel looks up on this canvas, so the menu has to be
// built before that panel. The menu pointer, routes and content in b must be set by now, because
// the listeners copy from them.
void BuildMainMenu(HomeBuild& b, Node* canvas) {
    Header(canvas);
    GameTiles(b, canvas);
    AreaButtons(b, canvas);
    BottomBar(b, canvas);
}

} // namespace gild
