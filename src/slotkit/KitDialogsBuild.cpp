// The kit's dialogs as the scenes build them: message box, banner, shop, options, pay
// table and the double-up game, all in the house style.

#include "slotkit/KitDialogsBuild.h"

#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "shell/HouseStyle.h"
#include "slotkit/KitDialog.h"
#include "slotkit/UICard.h"
#include "slotkit/UIDoubleGame.h"
#include "slotkit/UISGMessage.h"
#include "slotkit/UISGOption.h"
#include "slotkit/UISGPayTable.h"
#include "slotkit/UISGShop.h"
#include "slotkit/UISGSplash.h"

namespace Vexa {

using namespace gild;
using house::TextRole;

namespace {

SpriteRef KitArt(const std::string& name) {
    return Resources::LoadSprite("slotkit/" + name);
}

// Turns bestFit on because several of the shop card's texts are built empty, so the length they
// must hold is not known here.
Text* Caption(Node* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
              float fontSize, gild::Color color, FontFace font = FontFace::Sans) {
    Text* t = ui::Text(parent, name, text, at, size, fontSize, color, font);
    t->bestFit = true;
    return t;
}

// The toggle sits on the "off" image, and the "on" image is its child and its graphic, covering
// the "off" art at the same size. The switch comes back without a listener; the caller binds one.
Toggle* Switch(Node* parent, const std::string& name, Vec2 at) {
    Image* off = ui::Image(parent, name, house::UiArt("toggle_off"), at, {96, 48});
    Toggle* t = off->node().Add<Toggle>();
    Image* on = ui::Image(&off->node(), "On", house::UiArt("toggle_on"), {0, 0}, {96, 48});
    // The overlay must not take the pointer, since the toggle to be pressed is on the node beneath
    // it.
    on->raycastTarget = false;
    t->graphic = &on->node();
    return t;
}

} // namespace

void BuildMessageBox(Node* canvas) {
    house::Panel p = house::MakePanel(canvas, "Message", "", {600, 340});
    auto* box = p.root->Add<UISGMessage>();
    box->Dialog = p.frame;
    box->Title = p.title;
    box->Info = house::Label(p.body, "Info", "", {0, 40}, {500, 130}, TextRole::Body);
    Node* frame = &p.frame->node();
    box->buttonOk =
        house::WideButton(frame, "OK", house::ButtonKind::Green, "OK", {0, -120}, {180, 68});
    box->buttonCancel = house::WideButton(frame, "Cancel", house::ButtonKind::Red, "Cancel",
                                          {100, -120}, {180, 68});
    box->buttonExit = p.close;
    box->buttonOk->onClick.AddListener(box, [box] { box->OnButtonOk(); });
    box->buttonCancel->onClick.AddListener(box, [box] { box->OnButtonCancel(); });
    p.close->onClick.AddListener(box, [box] { box->OnButtonClose(); });
    // Escape closes the box without a word to the listener.
    KitDialogLayer(*box, [box] { box->Hide(); });
}

// Children are created from back to front: the burst first, then the dialog over it, then the
// ribbon and texts inside the dialog. Changing the order of creation changes what covers what.
void BuildSplash(Node* canvas) {
    Node* root = ui::Fill(canvas, "Splash");
    // The tint fills the canvas and is a raycast target, so presses beside the dialog land on it
    // and not on the controls behind.
    root->AddWith<Image>([](Image& i) { i.color = house::night.WithAlpha(0.45f); })->raycastTarget =
        true;
    auto* splash = root->Add<UISGSplash>();
    Image* burst = ui::Image(root, "Burst", house::UiArt("burst"), {0, 10}, {520, 520});
    burst->raycastTarget = false;
    burst->color = gild::Color(1, 1, 1, 0.7f);
    splash->Dialog = ui::Image(root, "Dialog", house::UiArt("dialog"), {0, 0}, {640, 260}, true);
    Node* d = &splash->Dialog->node();
    // The dialog is 260 high, so y 130 centres the ribbon on its top edge.
    Image* ribbon = ui::Image(d, "Ribbon", house::UiArt("panel_header"), {0, 130}, {440, 88}, true);
    ribbon->raycastTarget = false;
    splash->Title = house::Label(&ribbon->node(), "Title", "Congratulations", {0, 8}, {300, 44},
                                 TextRole::Header);
    splash->Info = house::Label(d, "Info", "", {0, 16}, {560, 90}, TextRole::Title);
    // The size is set after the label is made, replacing the one that came with its TextRole;
    // Info2 below does the same.
    splash->Info->fontSize = 56;
    splash->Info2 = house::Label(d, "Info2", "", {0, -62}, {560, 50}, TextRole::Body);
    splash->Info2->fontSize = 28;
}

void BuildShop(Node* canvas) {
    house::Panel p = house::MakePanel(canvas, "Shop", "Practice Credit", {960, 560});
    auto* shop = p.root->Add<UISGShop>();
    shop->Dialog = p.frame;
    auto* group = p.body->Add<ToggleGroup>();
    group->allowSwitchOff = true;
    for (int i = 0; i < 6; ++i) {
        const float x = -290.0f + 290.0f * static_cast<float>(i % 3);
        const float y = 105.0f - 200.0f * static_cast<float>(i / 3);
        Image* card = ui::Image(p.body, "Item" + std::to_string(i), house::UiArt("card"), {x, y},
                                {270, 185}, true);
        Toggle* t = card->node().Add<Toggle>();
        Image* sel = ui::Image(&card->node(), "Selected", house::UiArt("card_selected"), {0, 0},
                               {270, 185}, true);
        sel->raycastTarget = false;
        t->graphic = &sel->node();
        t->SetGroup(group);
        Node* c = &card->node();
        house::Icon(c, "Chip", "credit", {-82, 38}, 64);
        Caption(c, "LabelGold", "", {36, 46}, {150, 44}, 36, house::gold_bright,
                FontFace::SansBold);
        Caption(c, "LabelBonus", "", {36, 10}, {150, 28}, 20, house::emerald_light);
        Caption(c, "TotalCaption", "Total", {-60, -30}, {100, 26}, 18, house::text_dim);
        Caption(c, "LabelTotal", "", {50, -30}, {130, 30}, 24, house::cream, FontFace::SansBold);
        Image* price = ui::Image(c, "Price", house::UiArt("tooltip"), {0, -68}, {200, 38}, true);
        price->raycastTarget = false;
        Caption(c, "LabelPrice", "", {0, -68}, {180, 30}, 20, house::cream, FontFace::SansBold);
        shop->Toggles.push_back(t);
        t->onValueChanged.AddListener(shop, [shop, i](bool) { shop->ItemSelected(i); });
    }
    // No payment: the kit's credit is play money of the kit alone.
    house::Label(p.body, "Note", "Free credit for these machines only: your wallet is not touched.",
                 {-170, -205}, {520, 30}, TextRole::Small, house::text_dim);
    Button* buy = house::WideButton(&p.frame->node(), "Buy", house::ButtonKind::Green, "Get",
                                    {250, -236}, {220, 68});
    buy->onClick.AddListener(shop, [shop] { shop->OnButtonBuy(); });
    p.close->onClick.AddListener(shop, [shop] { shop->Hide(); });
    KitDialogLayer(*shop, [shop] { shop->Hide(); });
}

void BuildOptions(Node* canvas) {
    house::Panel p = house::MakePanel(canvas, "Option", "Options", {640, 430});
    auto* option = p.root->Add<UISGOption>();
    option->Dialog = p.frame;
    house::Icon(p.body, "MusicIcon", "music_off", {-200, 90}, 56);
    house::Label(p.body, "MusicLabel", "Mute music", {-20, 90}, {260, 40}, TextRole::Body)->hAlign =
        HAlign::Left;
    option->uiMusicToggle = Switch(p.body, "MusicToggle", {200, 90});
    house::Icon(p.body, "SoundIcon", "sound_off", {-200, 10}, 56);
    house::Label(p.body, "SoundLabel", "Mute sound", {-20, 10}, {260, 40}, TextRole::Body)->hAlign =
        HAlign::Left;
    option->uiSoundToggle = Switch(p.body, "SoundToggle", {200, 10});
    option->uiMusicToggle->onValueChanged.AddListener(
        option, [option](bool on) { option->MusicToggled(on); });
    option->uiSoundToggle->onValueChanged.AddListener(
        option, [option](bool on) { option->SoundToggled(on); });
    Button* menu = house::WideButton(&p.frame->node(), "Menu", house::ButtonKind::Purple, "Lobby",
                                     {-130, -130}, {220, 68});
    menu->onClick.AddListener(option, [option] { option->OnButtonMenu(); });
    Button* cont = house::WideButton(&p.frame->node(), "Continue", house::ButtonKind::Gold,
                                     "Continue", {130, -130}, {220, 68});
    cont->onClick.AddListener(option, [option] {
        option->OnButtonContinue();
        option->Hide();
    });
    p.close->onClick.AddListener(option, [option] { option->Hide(); });
    KitDialogLayer(*option, [option] { option->Hide(); });
}

namespace {

Node* SymbolRowTemplate(Node* parent) {
    Node* row = ui::Group(parent, "SymbolItem", {0, 0}, {450, 118});
    Image* bg = ui::Image(row, "Back", house::UiArt("card"), {0, 0}, {440, 112}, true);
    bg->raycastTarget = false;
    ui::Image(row, "Symbol", Resources::Missing(), {-160, 0}, {96, 96})->raycastTarget = false;
    for (int k = 2; k <= 5; ++k) {
        // Read from the top: 5 and 4 matches, then 3 and 2.
        const float x = k % 2 == 1 ? 10.0f : 140.0f;
        const float y = k >= 4 ? 22.0f : -22.0f;
        Text* t = ui::Text(row, "Text" + std::to_string(k), "", {x, y}, {128, 34}, 24,
                           house::gold_bright, FontFace::SansBold);
        t->hAlign = HAlign::Left;
    }
    // What a symbol that does not pay on lines does.
    Text* note = ui::Text(row, "Note", "", {54, 0}, {300, 104}, 19, house::cream);
    note->hAlign = HAlign::Left;
    note->wrap = true;
    note->bestFit = true;
    row->SetActive(false);
    return row;
}

// Draws one pay line as a number and a small grid of `rows` by 5 cells. The cells start dark grey,
// so a line's path is shown by recolouring "Image<c>" inside "Row<r>".
void LineHalf(Node* row, const std::string& name, float x, int rows) {
    Node* half = ui::Group(row, name, {x, 0}, {215, 72});
    Image* bg = ui::Image(half, "Back", house::UiArt("tooltip"), {0, 0}, {212, 70}, true);
    bg->raycastTarget = false;
    ui::Text(half, "ID", "", {-78, 0}, {48, 40}, 26, house::cream, FontFace::SansBold);
    // Up to 4 rows the cell stays at 14; 5 rows give 56 / 5 = 11.2. With the pitch of cell + 1
    // that grid is 4 * 12.2 + 11.2 = 60 high, which still fits the 70-high background.
    const float cell = std::min(14.0f, 56.0f / static_cast<float>(rows));
    for (int r = 0; r < rows; ++r) {
        // The rows are centred on y 0: three rows of 14 lie at -15, 0 and 15. Since y grows
        // upward, Row0 is the bottom row.
        Node* rowNode =
            ui::Group(half, "Row" + std::to_string(r),
                      {30, (static_cast<float>(r) - (rows - 1) / 2.0f) * (cell + 1)}, {140, cell});
        for (int c = 0; c < 5; ++c) {
            Image* i = ui::Image(rowNode, "Image" + std::to_string(c), Resources::White(),
                                 {-56.0f + 28.0f * static_cast<float>(c), 0}, {24, cell - 1});
            i->color = house::grey_dark;
            i->raycastTarget = false;
        }
    }
}

// One list row carries two pay lines side by side. The halves are 215 wide and centred at -112 and
// 112, which leaves 9 between them inside the 450-wide row. Like the symbol row, the pattern is
// left inactive.
Node* LineRowTemplate(Node* parent, int rows) {
    Node* row = ui::Group(parent, "LineItem", {0, 0}, {450, 76});
    LineHalf(row, "Left", -112, rows);
    LineHalf(row, "Right", 112, rows);
    row->SetActive(false);
    return row;
}

// Nests three nodes: the view clips, "Top" fixes the starting height, and the returned "Content"
// holds the rows. Because Top carries the offset, Content starts at (0, 0) and scrolling can be
// measured from zero.
Node* ScrollList(Node* parent, const std::string& name, Vec2 at, Vec2 size, float firstRow) {
    Node* view = ui::Group(parent, name, at, size);
    view->Add<Mask>()->showMaskGraphic = false;
    // Puts the centre of the first row half a row below the view's upper edge: for a 500-high view
    // and 125-high rows that is 250 - 62.5 = 187.5.
    Node* top = ui::Group(view, "Top", {0, size.y / 2 - firstRow / 2}, {size.x, 0});
    return ui::Group(top, "Content", {0, 0}, {size.x, 0});
}

} // namespace

void BuildPayTable(Node* canvas, int rows) {
    house::Panel p = house::MakePanel(canvas, "PayTable", "Pay Table", {1120, 660});
    auto* table = p.root->Add<UISGPayTable>();
    table->Dialog = p.frame;
    house::Label(p.body, "SymbolsTitle", "Symbols (pays x bet per line)", {-250, 258}, {440, 32},
                 TextRole::Body, house::gold_bright);
    house::Label(p.body, "LinesTitle", "Pay lines", {250, 258}, {300, 32}, TextRole::Body,
                 house::gold_bright);
    table->rtSymbolScrollContent = ScrollList(p.body, "Symbols", {-250, -6}, {460, 500}, 125);
    table->rtLineScrollContent = ScrollList(p.body, "Lines", {250, -16}, {460, 480}, 80);
    table->templateSymbolItem = SymbolRowTemplate(p.body);
    table->templateLineItem = LineRowTemplate(p.body, rows);
    Node* frame = &p.frame->node();
    Button* prev = house::WideButton(frame, "Prev", house::ButtonKind::Purple, "Prev", {-300, -306},
                                     {180, 60});
    Button* next = house::WideButton(frame, "Next", house::ButtonKind::Purple, "Next", {-100, -306},
                                     {180, 60});
    Button* back = house::WideButton(frame, "BackToGame", house::ButtonKind::Gold, "Back to Game",
                                     {250, -306}, {280, 60});
    prev->onClick.AddListener(table, [table] { table->OnButtonPrev(); });
    next->onClick.AddListener(table, [table] { table->OnButtonNext(); });
    back->onClick.AddListener(table, [table] { table->OnButtonBackToGame(); });
    p.close->onClick.AddListener(table, [table] { table->Hide(); });
    KitDialogLayer(*table, [table] { table->Hide(); });
}

namespace {

// Builds a card with the first suit and "A" as placeholders and hands its parts to UICard, which
// also keeps the four suit sprites to choose from.
UICard* Card(Node* parent, const std::string& name, Vec2 at, Vec2 size,
             const std::array<SpriteRef, 4>& suits) {
    Node* n = ui::Group(parent, name, at, size);
    auto* card = n->Add<UICard>();
    card->Sprites = suits;
    card->Front = ui::Image(n, "Front", KitArt("cards/card_face"), {0, 0}, size, true);
    card->Front->raycastTarget = false;
    Node* f = &card->Front->node();
    // Offsets and sizes are laid out for a card 120 wide and scaled by width alone: a 90-wide card
    // gives s = 0.75, a 150-wide one 1.25. The height must therefore keep the 1.4 ratio the
    // callers use (90 by 126, 100 by 140, 150 by 210), or the corner marks drift from the corners.
    const float s = size.x / 120.0f;
    card->IconCenter = ui::Image(f, "IconCenter", suits[0], {0, -6 * s}, {64 * s, 64 * s});
    card->IconTopLeft = ui::Image(f, "IconTopLeft", suits[0], {-40 * s, 34 * s}, {22 * s, 22 * s});
    card->IconBottomRight =
        ui::Image(f, "IconBottomRight", suits[0], {40 * s, -54 * s}, {22 * s, 22 * s});
    card->NumberTopLeft = ui::Text(f, "NumberTopLeft", "A", {-40 * s, 60 * s}, {36 * s, 30 * s},
                                   26 * s, Color::Black, FontFace::SansBold);
    card->NumberBottomRight = ui::Text(f, "NumberBottomRight", "A", {40 * s, -32 * s},
                                       {36 * s, 30 * s}, 26 * s, Color::Black, FontFace::SansBold);
    for (Image* i : {card->IconCenter, card->IconTopLeft, card->IconBottomRight}) {
        i->raycastTarget = false;
    }
    // Created after the front and at the same size, so the back covers the face until it is
    // hidden.
    card->Back = ui::Image(n, "Back", KitArt("cards/card_back"), {0, 0}, size, true);
    card->Back->raycastTarget = false;
    return card;
}

} // namespace

void BuildDoubleGame(Node* canvas) {
    Node* root = ui::Fill(canvas, "DoubleGame");
    root->AddWith<Image>([](Image& i) { i.color = house::night.WithAlpha(0.7f); })->raycastTarget =
        true;
    auto* game = root->Add<UIDoubleGame>();
    const std::array<SpriteRef, 4> suits = {KitArt("cards/suit_clover"), KitArt("cards/suit_heart"),
                                            KitArt("cards/suit_spade"),
                                            KitArt("cards/suit_diamond")};
    game->Dialog = ui::Image(root, "Dialog", house::UiArt("dialog"), {0, -10}, {1080, 640}, true);
    Node* d = &game->Dialog->node();
    Image* ribbon = ui::Image(d, "Ribbon", house::UiArt("panel_header"), {0, 320}, {620, 88}, true);
    ribbon->raycastTarget = false;
    game->Title = house::Label(&ribbon->node(), "Title", "", {0, 8}, {520, 44}, TextRole::Header);
    house::Label(d, "HistoryCaption", "Last cards", {0, 262}, {300, 28}, TextRole::Small,
                 house::text_dim);
    for (int i = 0; i < 5; ++i) {
        game->CardsRight[static_cast<size_t>(i)] =
            Card(d, "History" + std::to_string(i), {-220.0f + 110.0f * static_cast<float>(i), 170},
                 {90, 126}, suits);
    }
    game->CardDeck = Card(d, "CardDeck", {-150, -50}, {100, 140}, suits);
    game->CardCenter = Card(d, "CardCenter", {0, -50}, {150, 210}, suits);

    game->DoubleBackground =
        ui::Image(d, "DoubleGroup", house::UiArt("panel"), {-370, -60}, {260, 300}, true);
    game->DoubleBackground->raycastTarget = false;
    Node* dg = &game->DoubleBackground->node();
    game->DoubleText = house::Label(dg, "DoubleText", "", {0, 88}, {230, 80}, TextRole::Body);
    Button* red = house::WideButton(dg, "Red", house::ButtonKind::Red, "Red", {0, 0}, {200, 64});
    Button* black =
        house::WideButton(dg, "Black", house::ButtonKind::Purple, "Black", {0, -80}, {200, 64});
    red->onClick.AddListener(game, [game] { game->OnButtonDouble(0); });
    black->onClick.AddListener(game, [game] { game->OnButtonDouble(1); });

    game->QuadBackground =
        ui::Image(d, "QuadGroup", house::UiArt("panel"), {370, -60}, {260, 300}, true);
    game->QuadBackground->raycastTarget = false;
    Node* qg = &game->QuadBackground->node();
    game->QuadText = house::Label(qg, "QuadText", "", {0, 88}, {230, 80}, TextRole::Body);
    const char* names[4] = {"Clover", "Heart", "Spade", "Diamond"};
    game->Buttons = {red, black};
    for (int s = 0; s < 4; ++s) {
        Button* b = ui::Button(qg, names[s], house::UiArt("button_small"),
                               {-50.0f + 100.0f * static_cast<float>(s % 2), s < 2 ? 0.0f : -84.0f},
                               {80, 80});
        house::AddPressFeedback(b);
        Image* icon =
            ui::Image(&b->node(), "Icon", suits[static_cast<size_t>(s)], {0, 2}, {50, 50});
        icon->raycastTarget = false;
        icon->color =
            UICard::isRedColor(static_cast<CardType>(s)) ? house::ruby_light : house::cream;
        b->onClick.AddListener(game, [game, s] { game->OnButtonQuad(s); });
        game->Buttons.push_back(b);
    }
    Button* take =
        house::WideButton(d, "Take", house::ButtonKind::Gold, "Take", {0, -250}, {240, 72});
    take->onClick.AddListener(game, [game] { game->OnButtonTake(); });
    // Leaving the double-up takes the amount at stake (while a card turns, it decides).
    KitDialogLayer(*game, [game] { game->OnButtonTake(); });
    game->Buttons.push_back(take);

    auto* animator = root->Add<Animator>();
    AnimationClip normal("Normal", 0.0f);
    normal.Position("Dialog/CardCenter").Key(0, {0, -50, 0});
    normal.Scale("Dialog").Key(0, {1, 1, 1});
    animator->AddClip(std::move(normal));
    AnimationClip show("Show", 0.25f);
    show.Scale("Dialog")
        .Key(0, {0.7f, 0.7f, 1})
        .Key(0.18f, {1.04f, 1.04f, 1})
        .Key(0.25f, {1, 1, 1});
    animator->AddClip(std::move(show));
    AnimationClip move("Move", 0.7f);
    move.Position("Dialog/CardCenter")
        .Key(0, {0, -50, 0})
        .Key(0.2f, {0, -50, 0})
        .Key(0.7f, {220, 170, 0}, Ease::EaseInOut);
    move.AddEvent(0.7f, [game] { game->CardMoveAnimationEnd(); });
    animator->AddClip(std::move(move));
    AnimationClip hide("Hide", 0.25f);
    hide.Scale("Dialog").Key(0, {1, 1, 1}).Key(0.25f, {0.6f, 0.6f, 1});
    hide.AddEvent(0.25f, [game] { game->Hide(); });
    animator->AddClip(std::move(hide));
    game->animator = animator;
}

} // namespace Vexa
