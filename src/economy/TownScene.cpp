// The town: the dusk backdrop, four building plots along the road, the purchase panel of
// the next building, the wallet and total income, the away-coins panel and the sound
// switch.

#include "economy/EconomyContent.h"
#include "economy/EconomyUi.h"
#include "economy/Scenes.h"
#include "economy/TownManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/NumberFormat.h"
#include "engine/Scenes.h"
#include "engine/input/Input.h"
#include "engine/render/Resources.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/ParticleBurst.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "shell/SavedKeys.h"
#include "shell/Soundcontroller.h"

namespace gild {
namespace {

using house::ButtonKind;
using house::TextRole;

// Height of the plots' centres, chosen together with the panel group's place in BuildTown. A
// plot's lowest part, its name, ends at -165 - 34 - 14 = -213, and the purchase panels begin at
// -284 + 58 = -226, so 13 units stay free between them.
constexpr float kPlotY = -165;

// The closing panel of the chain says why it shows: the town is complete, or the next
// building costs more credit than the wallet holds. The back key leaves the town.
class TownPanelText : public Behaviour {
public:
    // Set by ClosingPanel; while it is null, OnEnable does nothing.
    Text* text = nullptr;
    void OnEnable() override {
        if (text) {
            text->SetText(saved::Get(saved::Panels, 0) >= 4
                              ? "Your town is complete! Every building earns credit each second."
                              : "Not enough credit for the next building yet. Win some on the "
                                "slots and come back!");
        }
    }
};

void Plot(Node* plots, TownManager& town, int i, const TownBuilding& b) {
    // The four plots are centred at -450, -150, 150 and 450; at 260 wide they leave gaps of 40.
    const float x = -450.0f + 300.0f * static_cast<float>(i);
    Node* plot = ui::Group(plots, "Plot" + std::to_string(i), {x, kPlotY}, {260, 300});
    ui::Image(plot, "Base", Resources::LoadSprite("economy/plot"), {0, 0}, {240, 72})
        ->raycastTarget = false;
    // An empty plot shows the building as a faint outline of what is to come.
    Image* outline =
        ui::Image(plot, "Outline", Resources::Emoji(b.picture, 140), {0, 74}, {140, 140});
    outline->raycastTarget = false;
    outline->color = Color(0.1f, 0.05f, 0.2f, 0.45f);
    // Same picture, place and size as the outline, so the finished building covers it exactly.
    // TownManager switches only this image; the outline stays on and needs no handling.
    Image* building =
        ui::Image(plot, "Building", Resources::Emoji(b.picture, 140), {0, 74}, {140, 140});
    building->raycastTarget = false;
    town.Shops[i] = &building->node();
    // The "+0" is a placeholder: TownManager hides the label at its start and sets the real rate
    // before showing it.
    Text* income = house::Label(plot, "Income", "+0", {0, 176}, {200, 40}, TextRole::Button,
                                house::gold_bright);
    income->shadow = true;
    income->shadowColor = house::night;
    town.coinsPerSecondTexts[i] = income;
    ParticleBurst* fx = ui::Group(plot, "Effect", {0, 74}, {140, 140})->Add<ParticleBurst>();
    fx->sprites = {Resources::Emoji("🪙", 48), Resources::Emoji("✨", 48)};
    fx->count = 24;
    fx->size = 30;
    fx->direction = 90;
    fx->spread = 140;
    fx->speed = {220, 420};
    // Starts inactive so that nothing plays until Purchase switches it on through `VFX`.
    fx->node().SetActive(false);
    town.VFX[i] = &fx->node();
    Text* name = house::Label(plot, "Name", b.name, {0, -34}, {250, 28}, TextRole::Small);
    name->font = FontFace::SansBold;
    name->shadow = true;
    name->shadowColor = house::night;
}

// A price of 0 reads "FREE" and 250000 reads "250,000".
std::string PriceText(int32_t price) {
    return price == 0 ? "FREE" : FormatNumber(price, "N0");
}

// Builds the card for building `i`. The four cards share one position, so just one may be active
// at a time; TownManager's OnStart and Purchase see to that. The same `i` must serve as the slot
// in `panels` and as the argument of Purchase, or a button would buy one building and hide
// another's card.
void PurchasePanel(Node* panels, TownManager& town, int i, const TownBuilding& b) {
    Image* card = ui::Image(panels, "Panel" + std::to_string(i), house::UiArt("card"), {0, 0},
                            {680, 116}, true);
    card->raycastTarget = false;
    Node* c = &card->node();
    ui::Image(c, "Picture", Resources::Emoji(b.picture, 72), {-282, 0}, {72, 72})->raycastTarget =
        false;
    Text* name = house::Label(c, "Name", b.name, {-100, 22}, {260, 34}, TextRole::Button,
                              house::gold_bright);
    name->hAlign = HAlign::Left;
    Node* price = ui::Group(c, "Price", {-100, -20}, {260, 34});
    house::Icon(price, "Icon", "credit", {-112, 0}, 32);
    Text* p = house::Label(price, "Text", PriceText(b.price), {18, 0}, {220, 32}, TextRole::Body);
    p->hAlign = HAlign::Left;
    // The cast drops the fraction just as Income does when it pays, so the card promises the
    // credit that really arrives each second.
    Text* rate =
        house::Label(c, "Rate", "+" + FormatNumber(static_cast<int64_t>(b.rate), "N0") + " / sec",
                     {90, -20}, {150, 30}, TextRole::Small, house::emerald_light);
    rate->hAlign = HAlign::Left;
    Button* build = house::WideButton(c, "Build", ButtonKind::Green, "Build", {228, 0}, {190, 72});
    TownManager* t = &town;
    // `t` and `i` are captured by value because the listener runs long after this function's
    // parameters are gone.
    build->onClick.AddListener(t, [t, i] { t->Purchase(i); });
    town.panels[i] = c;
}

void ClosingPanel(Node* panels, TownManager& town) {
    Image* card = ui::Image(panels, "Panel4", house::UiArt("card"), {0, 0}, {680, 116}, true);
    card->raycastTarget = false;
    house::Icon(&card->node(), "Icon", "star", {-282, 0}, 64);
    Text* t = house::Label(&card->node(), "Text", "", {40, 0}, {540, 84}, TextRole::Body);
    card->node().AddWith<TownPanelText>([t](TownPanelText& p) { p.text = t; });
    // Slot 4 lies one past the last building, so Purchase reaches it as `panels[index + 1]` after
    // building 3, and directly when the wallet is short.
    town.panels[4] = &card->node();
    card->node().SetActive(false); // the town's start shows it only when all four are built
}

void AwayPanel(Node* canvas, TownManager& town) {
    house::Panel p = house::MakePanel(canvas, "AwayPanel", "Welcome Back!", {640, 420});
    p.close->node().SetActive(false); // the coins are taken with Collect
    house::Label(p.body, "Text", "While you were away, your town earned", {0, 92}, {540, 34},
                 TextRole::Body);
    Node* amount = ui::Group(p.body, "Amount", {0, 22}, {400, 72});
    house::Icon(amount, "Icon", "credit", {-120, 0}, 60);
    Text* t = house::Label(amount, "Text", "0", {40, 0}, {260, 64}, TextRole::Title);
    t->shadow = true;
    t->shadowColor = house::night;
    town.awayCoinsText = t;
    // No listener is attached here: ComputeAwayCoins adds it when there is a sum to offer, so
    // adding another here would call CollectAwayCoins twice per press.
    town.collectButton =
        house::WideButton(p.body, "Collect", ButtonKind::Gold, "Collect", {0, -96}, {260, 72});
    town.awayPanel = p.root;
    // The coins are taken with Collect: Escape waits for it, Enter collects.
    house::CloseOnBack(p, town.collectButton);
    p.root->SetActive(false);
}

void TopBar(Node* canvas, TownManager& town, Node* sounds) {
    Node* top = ui::Group(canvas, "Top", {0, 0}, {1280, 720});
    economy_ui::BackButton(top, [] { Scenes::Load(1); });
    economy_ui::TitleRibbon(top, "Gold Town");
    town.totalCoinsPerSecondText = economy_ui::WalletCard(top, "Income", "star", {-330, 306}, 230);
    town.coinstxt = economy_ui::WalletCard(top, "Wallet", "credit", {360, 306}, 240);
    Button* sound = house::IconButton(top, "SoundSwitch", "sound_on", {588, 306}, 72);
    Image* muted = house::Icon(&sound->node(), "Muted", "sound_off", {0, 2}, 50);
    // The button's own picture is looked up by its node name, which is why the second icon is
    // called "Muted": the two must stay distinct for the switch to swap them.
    Node* on = sound->node().Find("Icon");
    Soundcontroller* control = sound->node().AddWith<Soundcontroller>([&](Soundcontroller& s) {
        s.soundimageOn = &muted->node(); // shown while muted
        s.soundimageOff = on;
        s.sounds = sounds;
    });
    sound->onClick.AddListener(control, [control] { control->soundOnOff(); });
}

} // namespace

// Puts the scene together and hands TownManager its controls. The order is free of races with the
// manager because OnStart runs in the first frame, after the whole build; by then the arrays must
// be filled, since OnStart reads the rates and sets the first visibility of panels and buildings.
void BuildTown(Engine& engine) {
    const EconomyContent& content = EconomyContent::Get();
    Node* manager = engine.CreateNode("TownManager");
    // Escape leaves the town for home, as its home button.
    manager->AddWith<ScreenKeys>([](ScreenKeys& k) { k.back = [] { Scenes::Load(1); }; });
    TownManager* town = manager->Add<TownManager>();
    // The purchase cards below are built from the same content entries, so the price shown is the
    // price charged.
    for (int i = 0; i < 4; ++i) {
        town->coinGenerationRates[i] = content.buildings[i].rate;
        town->prices[i] = content.buildings[i].price;
    }
    // A node of its own, apart from the manager: the sound switch is given this node, while the
    // manager's must stay active because deactivating it would end the income routines.
    Node* sounds = engine.CreateNode("Sounds");
    town->buildsound = economy_ui::Sound(sounds, "Build", "build");
    town->bttnsound = economy_ui::Sound(sounds, "Click", "click");
    town->collectcoinssound = economy_ui::Sound(sounds, "Collect", "coin_count");

    Node* canvas = economy_ui::ScreenCanvas(engine, "economy/town_bg");
    Node* plots = ui::Group(canvas, "Plots", {0, 0}, {1280, 720});
    for (int i = 0; i < 4; ++i) {
        Plot(plots, *town, i, content.buildings[i]);
    }
    // Centred at -284 and 116 high, the group ends at -342, which leaves 18 units above the bottom
    // edge of the 720-high layout.
    Node* panels = ui::Group(canvas, "Panels", {0, -284}, {680, 116});
    for (int i = 0; i < 4; ++i) {
        PurchasePanel(panels, *town, i, content.buildings[i]);
    }
    ClosingPanel(panels, *town);
    TopBar(canvas, *town, sounds);
    AwayPanel(canvas, *town);
}

} // namespace gild
