#include "shell/Scenes.h"

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/synth/SoundBank.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiBuild.h"
#include "shell/GlowPulse.h"
#include "shell/HomeBuild.h"
#include "shell/HouseStyle.h"
#include "shell/LoadSceneScript.h"
#include "shell/NewMenuManager.h"
#include "shell/SceneAddons.h"
#include "shell/SceneManagment.h"
#include "shell/SettingsManager.h"
#include "shell/SlowSpin.h"
#include "shell/loaad.h"
#include "shell/musicnotdestroy.h"

namespace gild {
namespace {

AudioSource* Source(Node* parent, const std::string& name, const char* clip) {
    Node* n = parent->CreateChild(name);
    AudioSource* s = n->Add<AudioSource>();
    s->SetClip(SoundBank::Get(clip));
    return s;
}

// The menu's background music: made persistent on the first visit, a copy on every
// later visit removes itself.
AudioSource* BackgroundMusic(Engine& engine) {
    Node* music = engine.CreateNode("Music");
    AudioSource* source = music->Add<AudioSource>();
    source->SetClip(SoundBank::Get("menu_music"));
    source->SetLoop(true);
    source->SetVolume(musicnotdestroy::kVolume);
    music->AddWith<musicnotdestroy>([source](musicnotdestroy& m) { m.bgmusic = source; });
    return source;
}

// A soft golden glow behind the wordmark that turns and breathes.
void Glow(Node* parent, Vec2 at, float size) {
    Image* burst = ui::Image(parent, "Glow", house::UiArt("burst"), at, {size, size});
    burst->raycastTarget = false;
    burst->node().AddWith<SlowSpin>([](SlowSpin& s) { s.degreesPerSecond = 8; });
    burst->node().AddWith<GlowPulse>([](GlowPulse& g) {
        g.minAlpha = 0.25f;
        g.maxAlpha = 0.7f;
        g.maxScale = 1.08f;
    });
}

} // namespace

namespace {

// The launch screen's pictures: the splash art, the turning glow, the wordmark and the bar.
void BuildLaunchScreen(Engine& engine, float seconds) {
    Node* canvas = ui::Canvas(engine, "Canvas");
    house::Backdrop(canvas, "Background", "bg_loading");
    Glow(canvas, {0, 60}, 620);
    Image* logo = ui::Image(canvas, "Logo", house::UiArt("logo"), {0, 60}, {600, 197});
    logo->raycastTarget = false;
    Node* loading = BuildLoadingScreen(canvas, "Loading", seconds);
    // The launch scene keeps only the bar of the loading screen: the splash is its picture.
    // Nothing here takes the pointer: the scene has no controls, and an element under the
    // pointer when the scene is replaced would stay held by the UI system.
    loading->Get<Image>()->raycastTarget = false;
    for (const char* part : {"Background", "Logo"}) {
        if (Node* n = loading->Find(part)) {
            n->SetActive(false);
        }
    }
}

// Builds the launch screen in the first frame. By then the main loop owns the quit
// signals, so a player who closes the game while its pictures load still gets a clean
// quit with everything saved; the first frame shows the screen all the same.
class LaunchScreen : public Behaviour {
public:
    float seconds = 3;
    void OnStart() override { BuildLaunchScreen(node().engine(), seconds); }
};

} // namespace

void BuildLaunchScene(Engine& engine) {
    const ShellContent content = ShellContent::Read();
    Node* loader = engine.CreateNode("Loader");
    loader->AddWith<loaad>([&](loaad& l) { l.k = content.launchDelay; });
    // Nothing is in play while the game starts: Escape quits at once.
    loader->AddWith<ScreenKeys>([](ScreenKeys& k) { k.back = [] { Application::Quit(); }; });
    loader->AddWith<LaunchScreen>(
        [&](LaunchScreen& s) { s.seconds = static_cast<float>(content.launchDelay); });
    // The persistent services (advertising, analytics) of the subsystems above.
    SceneAddons::Build(0, engine);
}

void BuildHomeScene(Engine& engine) {
    HomeBuild b;
    b.content = ShellContent::Read();

    // Created first, so that a copy of the music removes itself before the menu starts.
    AudioSource* music = BackgroundMusic(engine);
    Node* sound = engine.CreateNode("Sound");
    AudioSource* click = Source(sound, "Click", "click");
    AudioSource* welcome = Source(sound, "Welcome", "welcome");
    AudioSource* welcomeAgain = Source(sound, "WelcomeAgain", "welcome_again");

    Node* manager = engine.CreateNode("MenuManager");
    b.menu = manager->AddWith<NewMenuManager>([&](NewMenuManager& m) {
        m.bttnsound = click;
        m.Backsound = music;
        m.welcomesound = welcome;
        m.welcomeagainsound = welcomeAgain;
    });
    b.routes.menu = b.menu;
    b.routes.changer =
        manager->AddWith<SceneManagment>([&](SceneManagment& s) { s.bttnsound = click; });
    b.routes.slotChanger =
        manager->AddWith<LoadSceneScript>([&](LoadSceneScript& s) { s.btnsound = click; });

    Node* back = ui::Canvas(engine, "Backdrop");
    house::Backdrop(back, "Background", "bg_menu");
    Glow(back, {0, 190}, 560);

    Node* canvas = ui::Canvas(engine, "Canvas", 1);
    b.menu->MainCanvas = canvas;
    BuildMainMenu(b, canvas);
    BuildSplash(b, canvas); // the login panel and the slot menu draw over it
    BuildGamePanels(b, canvas);
    BuildSlotMenu(b, canvas);
    BuildInfoPanels(b, canvas);
    BuildSettingsPanel(b, canvas);
    BuildComingSoon(b, canvas);
    BuildAlertsPanel(b, canvas);
    BuildLoginPanel(b, canvas);
    // Every pop-up starts closed; the menu opens them from its buttons (the login panel
    // and the slot menu are the menu's own to show or hide as it starts).
    for (Node* panel : {b.menu->SettingsPanel, b.menu->HowToPanel, b.menu->AboutUsPanel,
                        b.menu->ComingSoonPanel, b.menu->Coingame, b.menu->Dicegame,
                        b.menu->Slotgame, b.menu->Wheelgame, b.menu->SlotMenu}) {
        panel->SetActive(false);
    }
    b.menu->loadingscreen = BuildLoadingScreen(canvas, "LoadingScreen", SceneManagment::kDelay);
    b.menu->loadingscreen->SetActive(false);

    BuildIntro(b);
    BuildQuitPrompt(b);
    // The rating prompt and the reminders of the subsystems above.
    SceneAddons::Build(1, engine);
}

} // namespace gild
