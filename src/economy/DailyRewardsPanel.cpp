// The home screen's daily bonus: the day strip in its pop-up, the tutorial pages, and the
// weekly login gold's pop-up, on a canvas of their own above the menu.

#include "economy/DailyReward.h"
#include "economy/DailyRewardSystem.h"
#include "economy/EconomyContent.h"
#include "economy/EconomyUi.h"
#include "economy/Scenes.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/render/Resources.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/PopUpTurn.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "shell/SlowSpin.h"

namespace gild {
namespace {

using house::ButtonKind;
using house::TextRole;

constexpr const char* kWeekdays[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// One day of the strip: the card with the day, the gift and the credit; the yellow mark
// (a highlighted card with a turning glow: claim this one) and the green mark (claimed).
void DayCard(Node* strip, DailyRewardSystem& daily, int day, int days, int32_t amount) {
    // Cards share 980 units with a gap of 10 and are never wider than 140. Seven days give 980 / 7
    // - 10 = 130; the longest strip the content file allows, 14 days, gives 60.
    const float width = std::min(140.0f, 980.0f / static_cast<float>(days) - 10);
    // Centres the row on the strip. With seven cards of 130 the step is 140, so day 0 sits at
    // -420, day 3 at 0 and day 6 at 420.
    const float x = (static_cast<float>(day) - (static_cast<float>(days) - 1) / 2) * (width + 10);
    Node* cell = ui::Group(strip, "Day" + std::to_string(day), {x, 0}, {width, 220});
    Image* card = ui::Image(cell, "Card", house::UiArt("card"), {0, 0}, {width, 220}, true);
    card->raycastTarget = false;
    // The day to claim wears the highlighted card with a turning glow over the plain one.
    Image* yellow =
        ui::Image(cell, "Yellow", house::UiArt("card_selected"), {0, 0}, {width, 220}, true);
    yellow->raycastTarget = false;
    // The glow is a child of the yellow card, so when Mark switches that card off the glow goes
    // with it.
    Image* glow = ui::Image(&yellow->node(), "Glow", house::UiArt("burst"), {0, 22}, {160, 160});
    glow->raycastTarget = false;
    glow->color = Color(1, 1, 1, 0.6f);
    glow->node().AddWith<SlowSpin>([](SlowSpin& s) { s.degreesPerSecond = 20; });
    house::Label(cell, "Name", "Day " + std::to_string(day + 1), {0, 84}, {width - 16, 30},
                 TextRole::Button, house::gold_bright)
        ->fontSize = 22;
    // The last day is tested first and gets the trophy; the other days alternate by their 0-based
    // index. In a seven-day strip index 6 is even but still shows the trophy.
    ui::Image(cell, "Gift",
              Resources::Emoji(day == days - 1 ? "🏆" : (day % 2 == 0 ? "🎁" : "💰"), 64), {0, 22},
              {64, 64})
        ->raycastTarget = false;
    house::Icon(cell, "Credit", "credit", {0, -36}, 32);
    Text* t = house::Label(cell, "Amount", FormatNumber(amount, "N0"), {0, -74}, {width - 12, 30},
                           TextRole::Body, house::cream);
    t->font = FontFace::SansBold;
    t->bestFit = true;
    Image* green =
        ui::Image(cell, "Green", house::UiArt("checkbox_on"), {width / 2 - 26, -36}, {36, 36});
    green->raycastTarget = false;
    // One entry goes into each of the four lists per card. Mark and ClaimReward use the same day
    // number in all of them, so cards must be built in day order and no list may skip a day.
    daily.dayPanels.push_back(cell);
    daily.yellowObjects.push_back(&yellow->node());
    daily.greenObjects.push_back(&green->node());
    daily.dailyRewards.push_back(amount);
}

void StripPanel(Node* canvas, DailyRewardSystem& daily, const std::vector<int32_t>& days) {
    house::Panel p = house::MakePanel(canvas, "DailyRewardPanel", "Daily Bonus", {1120, 520});
    DailyRewardSystem* d = &daily;
    p.close->onClick.AddListener(d, [d] { d->ClosePanel(); });
    house::Label(p.body, "Text", "Come back every day: each day pays more credit than the last.",
                 {0, 170}, {980, 30}, TextRole::Body, house::text_dim);
    Node* strip = ui::Group(p.body, "Strip", {0, 20}, {1000, 220});
    for (size_t i = 0; i < days.size(); ++i) {
        DayCard(strip, daily, static_cast<int>(i), static_cast<int>(days.size()), days[i]);
    }
    Button* claim =
        house::WideButton(p.body, "Claim", ButtonKind::Green, "Claim", {0, -160}, {280, 72});
    claim->onClick.AddListener(d, [d] { d->ClaimReward(); });
    daily.claimButton = claim;
    house::CloseOnBack(p, claim);
    daily.DailyrewardPanel = p.root;
    p.root->SetActive(false);
    p.root->Add<PopUpTurn>(); // one pop-up at a time
}

// Two pages: the first after the first claim ever (until closed), the second on the next
// visit (for 5 s).
void Tutorial(Node* canvas, DailyRewardSystem& daily) {
    // Below the bonus panel, so it never covers the claim button.
    Image* panel =
        ui::Image(canvas, "TutorialPanel", house::UiArt("toast"), {0, -312}, {760, 88}, true);
    const char* pages[2] = {
        "Bonus taken! A new day of the strip opens 24 hours after each claim.",
        "Welcome back! Open Daily Bonus on the menu bar to see your strip.",
    };
    for (int i = 0; i < 2; ++i) {
        Node* page = ui::Group(&panel->node(), "Page" + std::to_string(i + 1), {0, 0}, {760, 88});
        house::Icon(page, "Icon", "calendar", {-334, 0}, 48);
        house::Label(page, "Text", pages[i], {16, 0}, {600, 72}, TextRole::Body);
    }
    DailyRewardSystem* d = &daily;
    Button* close = house::IconButton(&panel->node(), "Close", "close", {352, 0}, 56);
    close->onClick.AddListener(d, [d] { d->tutorialOff(); });
    // A toast, not a dialog: Escape closes it first, Space and the menu still work beneath.
    panel->node().AddWith<BackLayer>([d](BackLayer& l) {
        l.modal = false;
        l.close = [d] { d->tutorialOff(); };
    });
    daily.TutorialPanel = &panel->node();
    panel->node().SetActive(false);
    panel->node().Add<PopUpTurn>();
}

void WeeklyPanel(Node* canvas, DailyReward& weekly) {
    house::Panel p = house::MakePanel(canvas, "WeeklyRewardPanel", "Weekly Gold", {900, 470});
    DailyReward* w = &weekly;
    p.close->onClick.AddListener(w, [w] { w->claimbutton(); });
    house::Label(p.body, "Text", "Your login gold for today:", {0, 140}, {700, 32}, TextRole::Body);
    Node* row = ui::Group(p.body, "Week", {0, 50}, {820, 110});
    const int today = DailyReward::Today();
    for (int d = 0; d < 7; ++d) {
        const float x = -348.0f + 116.0f * static_cast<float>(d);
        Image* day =
            ui::Image(row, kWeekdays[d], house::UiArt(d == today ? "card_selected" : "card"),
                      {x, 0}, {106, 104}, true);
        day->raycastTarget = false;
        house::Label(&day->node(), "Name", kWeekdays[d], {0, 28}, {90, 28}, TextRole::Button,
                     d == today ? house::gold_bright : house::cream)
            ->fontSize = 20;
        house::Label(&day->node(), "Gold",
                     FormatNumber(DailyReward::kWeekdayGold[d] / 1000, "N0") + "K", {0, -18},
                     {90, 30}, TextRole::Body, house::gold_bright);
    }
    Node* amount = ui::Group(p.body, "Amount", {0, -50}, {620, 64});
    house::Icon(amount, "Icon", "coin", {-250, 0}, 56);
    Text* t = house::Label(amount, "Text", "0 COINS", {30, 0}, {460, 56}, TextRole::Title);
    t->fontSize = 40;
    weekly.rewardtext = t;
    Button* ok =
        house::WideButton(p.body, "Collect", ButtonKind::Gold, "Collect", {0, -140}, {260, 72});
    ok->onClick.AddListener(w, [w] { w->claimbutton(); });
    house::CloseOnBack(p, ok);
    weekly.rewardpanel = p.root;
    p.root->SetActive(false);
    p.root->Add<PopUpTurn>();
}

} // namespace

// Puts both reward components on one new canvas and fills in the fields they use. Their OnStart
// methods read these lists and pointers, so the panels have to be built before the components
// start.
Node* BuildDailyRewards(Node* menuCanvas) {
    const EconomyContent& content = EconomyContent::Get();
    // Above the menu and its splash of light (4), below the intro of a first visit (5,
    // built later).
    Node* canvas = ui::Canvas(Engine::Current(), "DailyRewards", 5);
    DailyRewardSystem* daily = canvas->Add<DailyRewardSystem>();
    // The pop-ups live on their own canvas, so ShowRewardPanel can hide the whole menu canvas
    // without hiding the strip.
    daily->MainUI = menuCanvas;
    // The sounds hang under the canvas and not under a panel. DailyReward::claimbutton hides its
    // panel before it plays the click, and economy_ui::Play skips a source whose node is inactive,
    // so a source inside the panel would stay silent.
    Node* sounds = canvas->CreateChild("Sounds");
    daily->claimsound = economy_ui::Sound(sounds, "Claim", "coin_win");
    StripPanel(canvas, *daily, content.dailyRewards);
    Tutorial(canvas, *daily);
    DailyReward* weekly = canvas->Add<DailyReward>();
    weekly->bttnsound = economy_ui::Sound(sounds, "Click", "click");
    WeeklyPanel(canvas, *weekly);
    return canvas;
}

} // namespace gild
