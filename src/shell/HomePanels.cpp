// The home scene's pop-ups: settings, how to play, about us, coming soon and the login
// panel ("play as guest").

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PopUpTurn.h"
#include "engine/ui/UiBuild.h"
#include "shell/AlertsPanel.h"
#include "shell/HomeBuild.h"
#include "shell/HouseStyle.h"
#include "shell/NewMenuManager.h"
#include "shell/SettingsManager.h"

namespace gild {
namespace {

using house::ButtonKind;
using house::TextRole;

// One switch row of the settings panel: the icon, the name and the switch. The switch is
// a button whose "on" and "off" pictures the settings show and hide; each picture carries
// its own icon at the row's left, so the icon follows the switch.
struct SwitchRow {
    Button* button;
    Node* on;
    Node* off;
};

// Both pictures are created here and neither is hidden; the caller hands them to SettingsManager
// together with the button. The y given is the row's centre within the panel body.
SwitchRow Row(Node* body, const std::string& name, const std::string& label,
              const std::string& icon, float y) {
    Node* row = ui::Group(body, name, {0, y}, {500, 72});
    Text* text = house::Label(row, "Label", label, {-40, 0}, {260, 40}, TextRole::Button);
    text->hAlign = HAlign::Left;
    SwitchRow r{};
    // The button has no sprite of its own and its image is made clear, yet it stays the click
    // target. The pictures on top have raycastTarget off, so a press on them reaches the button.
    r.button = ui::Button(row, "Switch", nullptr, {190, 0}, {112, 60});
    r.button->node().Get<Image>()->color = Color::Clear; // the pictures below show the state
    house::AddPressFeedback(r.button);
    // One pass per state keeps the two pictures alike apart from their art. For the icon "sound"
    // the passes load "sound_on" and "sound_off", and each stores its node in the matching field
    // of r.
    for (const bool on : {true, false}) {
        Image* picture = ui::Image(&r.button->node(), on ? "On" : "Off",
                                   house::UiArt(on ? "toggle_on" : "toggle_off"), {0, 0}, {96, 48});
        picture->raycastTarget = false;
        // The offset counts from the picture, which sits at 190 in the row, so the icon's centre
        // is at 190 - 400 = -210. At 56 px it ends at -182, just left of the label's box, which
        // starts at -170.
        house::Icon(&picture->node(), "Icon", icon + (on ? "_on" : "_off"), {-400, 0}, 56);
        (on ? r.on : r.off) = &picture->node();
    }
    return r;
}

Text* BodyText(Node* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size) {
    Text* t = house::Label(parent, name, text, at, size, TextRole::Body);
    t->lineSpacing = 1.15f;
    return t;
}

} // namespace

void BuildSettingsPanel(HomeBuild& b, Node* canvas) {
    house::Panel p = house::MakePanel(canvas, "SettingsPanel", "Settings", {640, 470});
    NewMenuManager* menu = b.menu;
    menu->SettingsPanel = p.root;
    // The close button goes through the menu's own switch method, and CloseOnBack makes the back
    // key press this same button. Both ways out therefore run the same code.
    p.close->onClick.AddListener(menu, [menu] { menu->SettingsONOFF(false); });
    house::CloseOnBack(p);

    const SwitchRow sound = Row(p.body, "SoundRow", "Sound Effects", "sound", 118);
    const SwitchRow music = Row(p.body, "MusicRow", "Music", "music", 30);
    house::Divider(p.body, "Divider", {0, -30}, 480);
    Button* privacy = house::WideButton(p.body, "PrivacyPolicy", ButtonKind::Blue, "Privacy Policy",
                                        {0, -90}, {300, 68});
    Text* status = house::Label(p.body, "PrivacyStatus", "Opens in your web browser.", {0, -150},
                                {520, 30}, TextRole::Small, house::text_dim);

    // The settings live on a node of their own that is always active, so the stored
    // switches mute the scene's sounds from its first frame, not only once the panel opens.
    Node* holder = Engine::Current().CreateNode("SettingsManager");
    // The lambda captures this function's locals by reference, so it is usable only while the
    // function runs. What it stores in the component are copies of the pointers and the address.
    holder->AddWith<SettingsManager>([&](SettingsManager& s) {
        s.soundButton = sound.button;
        s.musicButton = music.button;
        s.privacyPolicyButton = privacy;
        s.soundImageOn = sound.on;
        s.soundImageOff = sound.off;
        s.musicImageOn = music.on;
        s.musicImageOff = music.off;
        s.privacyPolicyUrl = b.content.privacyUrl;
        s.privacyStatus = status;
    });
}

// Each panel's root is stored in the menu, whose on/off methods the close buttons call. Neither
// panel is hidden here.
void BuildInfoPanels(HomeBuild& b, Node* canvas) {
    NewMenuManager* menu = b.menu;

    house::Panel how =
        house::MakePanel(canvas, "HowToPanel", "How to Play", {900, 560}, house::Frame::Panel);
    menu->HowToPanel = how.root;
    how.close->onClick.AddListener(menu, [menu] { menu->HowToOnOFF(false); });
    house::CloseOnBack(how);
    struct Section {
        const char* title;
        const char* text;
    };
    // The spin counts and the five-minute wait are plain text, not read from the game's content. A
    // change to those rules needs a change here too.
    const Section sections[] = {
        {"Your wallets",
         "<color=#F2C94C>Gold</color> pays for the casino tables, <color=#F05A6E>credit</color> "
         "for the slot machines and the town, and <color=#6AA6F5>gems</color> are the rare "
         "prize of the mini-games. Everything is play money, kept on this computer."},
        {"Play and level up",
         "Every spin on the Zombie Slot counts: 50 spins unlock the first machine of the slot "
         "menu, and more open at 100, 200, 250, 300, 350 and 400. Full level bars raise your "
         "level."},
        {"Free rewards",
         "Spin the Fortune Wheel every 5 minutes, collect the daily bonus and let your town "
         "earn credit while you play."},
    };
    for (int i = 0; i < 3; ++i) {
        // Section centres are 150, 10 and -130. For the first, the heading sits at 188, the text
        // at 134 and the divider at 82, above the next heading at 48.
        const float y = 150.0f - 140.0f * static_cast<float>(i);
        house::Label(how.body, std::string("Heading") + std::to_string(i + 1), sections[i].title,
                     {0, y + 38}, {780, 34}, TextRole::Button, house::gold_bright);
        BodyText(how.body, std::string("Text") + std::to_string(i + 1), sections[i].text,
                 {0, y - 16}, {780, 76});
        // Dividers go between sections only, so the last one gets none.
        if (i < 2) {
            house::Divider(how.body, std::string("Divider") + std::to_string(i + 1), {0, y - 68},
                           560);
        }
    }

    house::Panel about = house::MakePanel(canvas, "AboutUsPanel", "About Us", {720, 470});
    menu->AboutUsPanel = about.root;
    about.close->onClick.AddListener(menu, [menu] { menu->AboutUsOnOff(false); });
    house::CloseOnBack(about);
    Image* logo = ui::Image(about.body, "Logo", house::UiArt("logo"), {0, 110}, {360, 118});
    logo->raycastTarget = false;
    BodyText(about.body, "Text",
             "Gildmere Casino is a casual casino game played only with play money: no real "
             "money is ever wagered, paid or won. Slots, table games, a fortune wheel, a town "
             "to build and arcade games, all in one place.",
             {0, -40}, {580, 140});
    house::Label(about.body, "Credits", "Made with care by the Gildmere team.", {0, -140},
                 {580, 30}, TextRole::Small, house::text_dim);
}

// This is the common answer for whatever cannot be opened: HomeRoutes shows it for a scene that is
// not built, and the bottom bar for daily rewards without a pop-up.
void BuildComingSoon(HomeBuild& b, Node* canvas) {
    NewMenuManager* menu = b.menu;
    house::Panel p = house::MakePanel(canvas, "ComingSoonPanel", "Coming Soon", {620, 400});
    menu->ComingSoonPanel = p.root;
    p.close->onClick.AddListener(menu, [menu] { menu->ComingSoonOnOff(false); });
    house::Icon(p.body, "Icon", "gift", {0, 86}, 72);
    BodyText(p.body, "Text",
             "This corner of the casino is still being built. Check back after the next "
             "update!",
             {0, -4}, {500, 84});
    Button* ok = house::WideButton(p.body, "OK", ButtonKind::Green, "OK", {0, -104}, {220, 68});
    // OK does the same as the close button. Passing it to CloseOnBack also makes it the panel's
    // main action.
    ok->onClick.AddListener(menu, [menu] { menu->ComingSoonOnOff(false); });
    house::CloseOnBack(p, ok);
}

void BuildAlertsPanel(HomeBuild& b, Node* canvas) {
    NewMenuManager* menu = b.menu;
    house::Panel p = house::MakePanel(canvas, "AlertsPanel", "Reminders", {720, 500});
    // Unlike the panels above, this one is opened and closed by its own component, so its root is
    // not stored in the menu. Its listeners call PlayClick themselves before Open.
    AlertsPanel* alerts = p.root->Add<AlertsPanel>();
    p.close->onClick.AddListener(alerts, [menu, alerts] {
        menu->PlayClick();
        alerts->Open(false);
    });
    house::CloseOnBack(p);
    house::Label(p.body, "Intro", "The casino reminds you when a reward is waiting:", {0, 150},
                 {600, 30}, TextRole::Body, house::text_dim);
    // Rows are 56 px high on a 64 px step, from 92 downwards: 92, 28, -36 and so on, with 8 px
    // between them. Title and time are left empty for AlertsPanel to fill.
    for (int i = 0; i < AlertsPanel::kRows; ++i) {
        const float y = 92.0f - 64.0f * static_cast<float>(i);
        Node* row = ui::Group(p.body, "Row" + std::to_string(i + 1), {0, y}, {600, 56});
        Image* card = ui::Image(row, "Card", house::UiArt("card"), {0, 0}, {600, 56}, true);
        card->raycastTarget = false;
        house::Icon(row, "Bell", "bell", {-266, 0}, 40);
        Text* title = house::Label(row, "Title", "", {-60, 0}, {360, 30}, TextRole::Body);
        title->hAlign = HAlign::Left;
        Text* when =
            house::Label(row, "When", "", {200, 0}, {170, 30}, TextRole::Small, house::gold_bright);
        when->hAlign = HAlign::Right;
        // Rows are added from top to bottom, so rows[0] is the highest one on the panel.
        alerts->rows.push_back({row, title, when});
    }
    alerts->empty = house::Label(p.body, "Empty", "No reminders are scheduled.", {0, 0}, {560, 40},
                                 TextRole::Body);
    house::Label(p.body, "Note",
                 "Reminders pop up here while you play, and on your desktop when it shows "
                 "notifications.",
                 {0, -170}, {600, 56}, TextRole::Small, house::text_dim);
    // The bell belongs to the main menu's bar, so that bar must already be on this canvas. Without
    // it the panel is still built, but no button opens it. The node found must carry a Button, as
    // IconButton gives it.
    if (Node* bell = canvas->Find("Bar/Notifications")) {
        bell->Get<Button>()->onClick.AddListener(alerts, [menu, alerts] {
            menu->PlayClick();
            alerts->Open(true);
        });
    }
    // The panel is switched off last, once its rows and listeners are in place, and waits for the
    // bell.
    p.root->SetActive(false);
}

// Call this after BuildLoginPanel: the last step reads the menu's LoginPanel and changes the back
// action that was set there. The prompt gets a canvas of its own, apart from the menu's.
void BuildQuitPrompt(HomeBuild& b) {
    Engine& engine = Engine::Current();
    Node* canvas = ui::Canvas(engine, "QuitCanvas", 30);
    house::Panel p = house::MakePanel(canvas, "QuitPrompt", "Leave the Casino?", {620, 380});
    Node* prompt = p.root;
    house::Icon(p.body, "Icon", "exit", {0, 84}, 64);
    BodyText(p.body, "Text", "Your gold, credit and progress are saved. Quit the game?", {0, 4},
             {500, 70});
    Button* ok = house::WideButton(p.body, "OK", ButtonKind::Green, "OK", {-130, -96}, {220, 68});
    Button* cancel =
        house::WideButton(p.body, "Cancel", ButtonKind::Red, "Cancel", {130, -96}, {220, 68});
    NewMenuManager* menu = b.menu;
    ok->onClick.AddListener(menu, [menu] {
        menu->PlayClick();
        Application::Quit();
    });
    // Cancel and the close button share this handler, and the back key reaches it through the
    // close button. It holds plain pointers by value, so each listener can keep its own copy.
    auto stay = [menu, prompt] {
        menu->PlayClick();
        prompt->SetActive(false);
    };
    cancel->onClick.AddListener(menu, stay);
    p.close->onClick.AddListener(menu, stay);
    // With OK as the main button, the main key quits while the back key stays in the game.
    house::CloseOnBack(p, ok);
    prompt->SetActive(false);

    // Home's keys: the quit prompt on Escape (a desktop player gets the chance to stay);
    // the focus ring walks the menu in reading order.
    auto ask = [prompt] { prompt->SetActive(true); };
    // The key handler sits on the canvas, which stays active, and not on the prompt, which starts
    // switched off. Its back action is what brings the prompt up.
    canvas->AddWith<ScreenKeys>([ask](ScreenKeys& k) { k.back = ask; });
    // The welcome panel has nothing to close (the way on is as a guest): Escape there asks
    // to quit as well.
    if (BackLayer* login = b.menu->LoginPanel ? b.menu->LoginPanel->Get<BackLayer>() : nullptr) {
        // This replaces the action from CloseOnBack, which would press the welcome panel's close
        // button. That button is hidden, so the press would do nothing. A missing panel or layer
        // is simply skipped.
        login->close = ask;
    }
}

// The panel keeps the standard frame but hides its close button, which leaves the guest button as
// the way on. CloseOnBack still adds the BackLayer that BuildQuitPrompt needs to find on the root.
void BuildLoginPanel(HomeBuild& b, Node* canvas) {
    NewMenuManager* menu = b.menu;
    house::Panel p = house::MakePanel(canvas, "LoginPanel", "Welcome", {640, 430});
    menu->LoginPanel = p.root;
    p.root->Add<PopUpTurn>(); // the first of the pop-ups that come by themselves
    // There is no account to sign in to: the only way on is as a guest.
    p.close->node().SetActive(false);
    house::Icon(p.body, "Icon", "user", {0, 100}, 72);
    BodyText(p.body, "Text",
             "No account needed. Play as a guest: your gold, credit and progress are saved "
             "on this computer.",
             {0, 8}, {520, 90});
    Button* guest = house::WideButton(p.body, "PlayAsGuest", ButtonKind::Gold, "Play as Guest",
                                      {0, -100}, {300, 72});
    // The same listener serves a click and the main key, because CloseOnBack below is given this
    // button.
    guest->onClick.AddListener(menu, [menu] { menu->loginfalse(); });
    // Enter plays as a guest; Escape asks to quit (BuildQuitPrompt).
    house::CloseOnBack(p, guest);
}

} // namespace gild
