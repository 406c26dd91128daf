/*
 * Assembles the casino's screen pieces as node trees under a parent the caller passes, and hands
 * back the nodes, texts or buttons the caller goes on using. Art, ActionButton, IconButton and
 * Label are the base layer; the header, bet rows, dialogs and round card are put together from
 * them. No state is kept here: what a piece needs later lives on its nodes or in the actions given
 * to it. Positions are offsets from the parent's centre, y up.
 */
#include "casino/CasinoUi.h"

#include "casino/RoundCard.h"
#include "engine/Node.h"
#include "engine/anim/Breathing.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiBuild.h"

namespace gild::casino_ui {

// A bare name gets the kit's folder ("card" loads "ui/card"); one with a slash, such as
// "casino/coin_head", is used as it stands.
SpriteRef Art(const std::string& name) {
    return Resources::LoadSprite(name.find('/') == std::string::npos ? "ui/" + name : name);
}

// `kind` picks both the picture ("button_" + kind) and the label's look, so a new kind needs a
// picture of that name. Only "gold" changes the text colour and drops the shadow.
Button* ActionButton(Node* parent, const std::string& name, const std::string& kind, Vec2 at,
                     Vec2 size, const std::string& label, std::function<void()> action,
                     float fontSize) {
    const Color labelColor = kind == "gold" ? kOnGold : kCream;
    Button* b =
        ui::Button(parent, name, Art("button_" + kind), at, size, label, fontSize, labelColor);
    if (Node* l = b->node().Find("Label")) {
        l->localPosition.y = 2; // the bottom rim is heavier than the top
        if (kind == "gold") {
            l->Get<Text>()->shadow = false;
        }
    }
    b->pressedColor = Color::Rgb(0xD8D0E0);
    b->onClick.AddListener(b, std::move(action));
    return b;
}

Button* IconButton(Node* parent, const std::string& name, const std::string& icon, Vec2 at,
                   std::function<void()> action) {
    Button* b = ui::Button(parent, name, Art("button_small"), at, {64, 64});
    // The icon takes no raycasts, so the button beneath is the click target. Its name matters:
    // GameHeader finds it again as "Icon".
    ui::Image(&b->node(), "Icon", Art(icon), {0, 2}, {44, 44})->raycastTarget = false;
    b->pressedColor = Color::Rgb(0xD8D0E0);
    b->onClick.AddListener(b, std::move(action));
    return b;
}

Text* Label(Node* parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
            float fontSize, Color color, bool bold) {
    return ui::Text(parent, name, text, at, size, fontSize, color,
                    bold ? FontFace::SansBold : FontFace::Sans);
}

namespace {

// A card with an icon at the left and a value; returns the value's text.
Text* ValueCard(Node* parent, const std::string& name, const std::string& icon, Vec2 at,
                float width, Color color) {
    // Icon and text keep their gaps at whatever width is given. With 260 the icon is centred at
    // -100 and ends at -78; the text is 194 wide and runs from -73 to 121, inside the card's edge
    // at 130.
    Image* card = ui::Image(parent, name, Art("card"), at, {width, 60}, true);
    ui::Image(&card->node(), "Icon", Art(icon), {-width / 2 + 30, 0}, {44, 44})->raycastTarget =
        false;
    Text* value = Label(&card->node(), "Value", "0", {24, 1}, {width - 66, 40}, 24, color, true);
    value->hAlign = HAlign::Left;
    value->wrap = false; // a big number shrinks to fit, never breaks over two lines
    value->bestFit = true;
    return value;
}

} // namespace

// Back, shop and sound get empty actions here; the caller attaches the real ones through the
// returned Header.
Header GameHeader(Node* panel, const std::string& title) {
    Header h;
    Node* bar = ui::Group(panel, "Header", {0, 318}, {1280, 84});
    // The back button has a group of its own so that a game can hide the way out during a round
    // and leave the rest of the header up.
    h.nav = ui::Group(bar, "Nav", {-596, 0}, {64, 64});
    h.back = IconButton(h.nav, "Back", "back", {0, 0}, [] {});
    Text* t = Label(bar, "Title", title, {-430, 2}, {230, 48}, 30, kGold, true);
    t->shadow = true;
    t->bestFit = true;

    Node* level = ui::Group(bar, "Level", {-185, 0}, {240, 72});
    ui::Image(level, "Star", Art("star"), {-96, 0}, {48, 48})->raycastTarget = false;
    h.level = Label(level, "Text", "LEVEL 0", {20, 14}, {180, 28}, 20, kCream, true);
    h.level->hAlign = HAlign::Left;
    h.level->shadow = true;
    ui::Image(level, "BarBack", Art("bar_bg"), {28, -14}, {168, 24}, true);
    // The fill is 8 units smaller than its backing both ways, which leaves a rim of 4 all round.
    h.levelBar = ui::Image(level, "Bar", Art("bar_fill_green"), {28, -14}, {160, 16});
    h.levelBar->type = Image::Type::Filled;
    h.levelBar->SetFillAmount(0);

    Node* online = ui::Group(bar, "Online", {40, 0}, {170, 48});
    ui::Image(online, "Icon", Art("user"), {-66, 0}, {36, 36})->raycastTarget = false;
    h.online = Label(online, "Text", "0 online", {16, 0}, {132, 32}, 18, kDim);
    h.online->hAlign = HAlign::Left;
    h.online->shadow = true;

    h.gold = ValueCard(bar, "Wallet", "coin", {245, 0}, 260, kGold);
    // ValueCard returns the text, so its parent is the card; the shop button goes there and moves
    // with it.
    h.shop = IconButton(h.gold->node().parent(), "Shop", "plus", {100, 0}, [] {});
    h.shop->node().localScale = {0.8f, 0.8f, 1};
    // Between the coin and the shop button.
    UiRect(&h.gold->node())->sizeDelta = {140, 40};
    // At 140 wide and centred on -2 the text runs from -72 to 68: clear of the coin, which ends at
    // -78, and of the shop button, which at 0.8 scale starts at about 74.
    h.gold->node().localPosition.x = -2;
    h.gems = ValueCard(bar, "Gems", "gem", {470, 0}, 150, kGem);

    Node* sound = ui::Group(bar, "Sound", {596, 0}, {64, 64});
    h.sound = IconButton(sound, "Switch", "sound_on", {0, 0}, [] {});
    h.soundOn = h.sound->node().Find("Icon");
    // Same place and size as the sound-on icon, so showing one and hiding the other reads as a
    // single icon changing.
    h.soundOff = &ui::Image(&h.sound->node(), "Off", Art("sound_off"), {0, 2}, {44, 44})->node();
    h.soundOff->Get<Image>()->raycastTarget = false;
    h.soundOff->SetActive(false);
    return h;
}

InputField* BetFieldRow(Node* parent, Vec2 at, std::function<void()> minus,
                        std::function<void()> plus) {
    Node* row = ui::Group(parent, "BetRow", at, {420, 64});
    IconButton(row, "Minus", "minus", {-170, 0}, std::move(minus));
    Image* box = ui::Image(row, "Bet", Art("input_field"), {0, 0}, {240, 56}, true);
    ui::Image(&box->node(), "Coin", Art("coin"), {-96, 0}, {36, 36})->raycastTarget = false;
    Text* typed = Label(&box->node(), "Text", "100", {14, 0}, {180, 40}, 26, kGold, true);
    Text* hint = Label(&box->node(), "Placeholder", "Your bet", {14, 0}, {180, 40}, 22, kDim);
    InputField* field = box->node().Add<InputField>();
    field->textComponent = typed;
    field->placeholder = &hint->node();
    field->contentType = InputField::ContentType::IntegerNumber;
    // Seven digits reach 9,999,999 at most, well inside a 32-bit int.
    field->characterLimit = 7;
    IconButton(row, "Plus", "plus", {170, 0}, std::move(plus));
    return field;
}

void QuickBetRow(Node* parent, float y, float width, float spacing, float fontSize,
                 const QuickBet (&bets)[4]) {
    for (int i = 0; i < 4; ++i) {
        // Subtracting 1.5 centres four buttons on x 0: a spacing of 122 gives -183, -61, 61 and
        // 183, and a width of 112 then leaves gaps of 10. The action is copied into the button, so
        // `bets` may be a temporary.
        const float x = spacing * (static_cast<float>(i) - 1.5f);
        ActionButton(parent, bets[i].name, "purple", {x, y}, {width, 60}, bets[i].label,
                     bets[i].action, fontSize);
    }
}

Text* WinAmountRow(Node* dialog, float y) {
    ui::Image(dialog, "Coin", Art("coin"), {-150, y}, {64, 64})->raycastTarget = false;
    // Starts clear of the coin's right edge (-118) and shrinks to fit a big win.
    Text* amount = Label(dialog, "Amount", "0", {45, y}, {300, 60}, 44, kGold, true);
    amount->hAlign = HAlign::Left;
    amount->wrap = false;
    amount->bestFit = true;
    return amount;
}

// The returned node is the dialog, whose parent is the layer that also holds the shade. To show or
// hide the whole thing, switch parent(), not the returned node. The layer starts visible; callers
// hide it themselves.
Node* Dialog(Node* parent, const std::string& name, Vec2 at, Vec2 size, const std::string& title,
             bool dim) {
    Node* layer = ui::Fill(parent, name);
    if (dim) {
        Image* shade = layer->AddWith<Image>([](Image& i) { i.color = kNight.WithAlpha(0.6f); });
        shade->raycastTarget = true; // the screen behind waits
    }
    Image* d = ui::Image(layer, "Dialog", Art("dialog"), at, size, true);
    ui::Image(&d->node(), "Ribbon", Art("panel_header"), {0, size.y / 2 - 4}, {400, 80}, true);
    Text* t = Label(&d->node(), "Title", title, {0, size.y / 2}, {340, 44}, 30, kCream, true);
    t->bestFit = true;
    return &d->node();
}

RoundCard* RoundCardOn(Node* table, const std::string& title, SpriteRef picture,
                       std::vector<Node*> covers, std::function<std::string()> describe) {
    Node* card = ui::Group(table, "RoundCard", {0, 0}, {400, 400});
    ui::Image(card, "Glow", Art("burst"), {0, 70}, {300, 300})->color = Color(1, 1, 1, 0.35f);
    Image* image = ui::Image(card, "Picture", std::move(picture), {0, 70}, {150, 150});
    AddBreathing(&image->node(), 1.6f, 1.08f);
    Text* heading = Label(card, "Title", title, {0, -60}, {380, 50}, 36, kGold, true);
    heading->shadow = true;
    Text* line = Label(card, "Line", "", {0, -120}, {380, 60}, 22, kCream);
    // The behaviour sits on the table, outside the card node that gets shown and hidden. The
    // covers must already exist when this is called, since their pointers are taken here;
    // `describe` may be empty and set later on the returned RoundCard.
    RoundCard* round = table->Add<RoundCard>();
    round->card = card;
    round->line = line;
    round->picture = image;
    round->describe = std::move(describe);
    card->SetActive(false);
    for (Node* cover : covers) {
        round->AddCover(cover);
    }
    return round;
}

} // namespace gild::casino_ui
