// The shows of the home scene: the intro (`VideoObj`) on the first visit of a run, the
// splash of gold light as the menu appears, and the loading screen.

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/UiBuild.h"
#include "shell/GlowPulse.h"
#include "shell/HomeBuild.h"
#include "shell/HouseStyle.h"
#include "shell/IntroSequence.h"
#include "shell/LoadingBar.h"
#include "shell/NewMenuManager.h"
#include "shell/SlowSpin.h"
#include "shell/SplashShine.h"

namespace gild {

// Builds the screen and returns its root without showing or hiding it, which is left to the
// caller. The seconds are passed on to the LoadingBar, which also gets the fill and the label to
// work on.
Node* BuildLoadingScreen(Node* parent, const std::string& name, float seconds) {
    Node* screen = ui::Fill(parent, name);
    // Takes the pointer while it shows: the choice is made, the scene is on its way.
    Image* block = screen->AddWith<Image>([](Image& i) { i.color = Color::Clear; });
    // The image is clear but still takes the pointer, so it stops clicks without being seen. The
    // logo, track and fill are switched off as targets and leave that job to it.
    block->raycastTarget = true;
    house::Backdrop(screen, "Background", "bg_loading");
    Image* logo = ui::Image(screen, "Logo", house::UiArt("logo"), {0, 60}, {600, 197});
    logo->raycastTarget = false;

    Image* track = ui::Image(screen, "Bar", house::UiArt("bar_bg"), {0, -200}, {608, 36}, true);
    track->raycastTarget = false;
    // The fill is a child of the track and 8 smaller each way, which leaves a rim of 4 all round.
    Image* fill =
        ui::Image(&track->node(), "Fill", house::UiArt("bar_fill_gold"), {0, 0}, {600, 28});
    // Filled lets the bar be drawn in part, so progress needs no change of size.
    fill->type = Image::Type::Filled;
    fill->raycastTarget = false;
    Text* label =
        house::Label(screen, "Text", "Loading\u2026", {0, -250}, {400, 32}, house::TextRole::Body);
    label->shadow = true;
    label->shadowColor = house::night;
    screen->AddWith<LoadingBar>([&](LoadingBar& bar) {
        bar.fill = fill;
        bar.label = label;
        bar.seconds = seconds;
    });
    return screen;
}

// Stacks the intro from back to front on a canvas of its own: splash art, curtain, glow, wordmark,
// tagline and coins. The order of creation matters, as each layer is meant to lie over the ones
// before it.
void BuildIntro(HomeBuild& b) {
    Node* canvas = ui::Canvas(Engine::Current(), "Intro", 5);
    Node* video = ui::Fill(canvas, "VideoObj");
    b.menu->VideoObj = video;
    // There are three groups, for the whole show, the wordmark and the tagline, so that each can
    // be faded without touching the others.
    CanvasGroup* group = video->Add<CanvasGroup>();
    // The intro holds the screen while it plays.
    Image* dark = video->AddWith<Image>([](Image& i) { i.sprite = house::UiArt("splash"); });
    dark->raycastTarget = true;
    // The splash art carries a wordmark of its own; the intro's wordmark covers it.
    Image* curtain = ui::Fill(video, "Curtain")->AddWith<Image>([](Image& i) {
        i.sprite = house::UiArt("bg_loading");
    });
    curtain->raycastTarget = false;

    // Shares the wordmark's centre, {0, 40}, so the light turns behind it; the two offsets belong
    // together.
    Image* burst = ui::Image(video, "Glow", house::UiArt("burst"), {0, 40}, {700, 700});
    burst->raycastTarget = false;
    burst->node().AddWith<SlowSpin>([](SlowSpin& s) { s.degreesPerSecond = 14; });
    burst->node().AddWith<GlowPulse>([](GlowPulse& g) {
        g.minAlpha = 0.3f;
        g.maxAlpha = 0.8f;
        g.maxScale = 1.1f;
    });

    Node* logo = ui::Group(video, "Logo", {0, 40}, {660, 216});
    CanvasGroup* logoGroup = logo->Add<CanvasGroup>();
    ui::Image(logo, "Wordmark", house::UiArt("logo"), {0, 0}, {660, 216})->raycastTarget = false;

    Node* tag = ui::Group(video, "Tagline", {0, -130}, {900, 50});
    CanvasGroup* tagGroup = tag->Add<CanvasGroup>();
    Text* line = house::Label(tag, "Text", "Where every spin shines", {0, 0}, {900, 50},
                              house::TextRole::Title);
    line->fontSize = 40;

    Node* shower = ui::Group(video, "Coins", {0, 60}, {10, 10});
    ParticleBurst* coins = shower->AddWith<ParticleBurst>([](ParticleBurst& p) {
        p.sprites = {house::UiArt("coin"), Resources::Emoji("✨", 48)};
        p.count = 36;
        p.size = 40;
        p.direction = 90;
        p.spread = 150;
        p.speed = {380, 720};
        p.gravity = 900;
        p.randomAngle = true;
    });
    coins->SetEnabled(false); // bursts as the wordmark lands

    // Added last, because the sequence needs the groups, the wordmark and the disabled burst that
    // were built above.
    video->AddWith<IntroSequence>([&](IntroSequence& s) {
        s.group = group;
        s.logo = logo;
        s.logoGroup = logoGroup;
        s.tagline = tagGroup;
        s.coins = coins;
    });
}

// Builds the light over the menu and leaves its movement to SplashShine. Since alpha starts at 0,
// nothing of it is visible until the group's alpha is raised.
void BuildSplash(HomeBuild& b, Node* canvas) {
    Node* splash = ui::Fill(canvas, "Splash");
    b.menu->Splash = splash;
    CanvasGroup* group = splash->AddWith<CanvasGroup>([](CanvasGroup& g) {
        g.blocksRaycasts = false; // the menu can be used while it shines
        g.alpha = 0;
    });
    Image* bloom = ui::Image(splash, "Bloom", house::UiArt("burst"), {0, 232}, {640, 640});
    bloom->raycastTarget = false;
    bloom->node().AddWith<SlowSpin>([](SlowSpin& s) { s.degreesPerSecond = 20; });
    // With no sprite this is a plain strip of colour. It starts off screen: tilted by 18 degrees
    // it reaches about 244 to each side, so its right edge is near -656, beyond the -640 edge of a
    // 1280-wide canvas.
    Image* sweep = ui::Image(splash, "Sweep", nullptr, {-900, 0}, {220, 900});
    sweep->color = house::gold_light.WithAlpha(0.18f);
    sweep->raycastTarget = false;
    sweep->node().SetLocalAngle(-18);
    // The component gets nodes for the bloom and the sweep, not their images, so it can move or
    // scale them.
    splash->AddWith<SplashShine>([&](SplashShine& s) {
        s.group = group;
        s.bloom = &bloom->node();
        s.sweep = &sweep->node();
    });
}

} // namespace gild
