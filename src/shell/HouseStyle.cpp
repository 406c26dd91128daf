/*
 * Gives the interface its common look by turning text roles and button kinds into fonts, colours
 * and sprites, and builds ready-made widgets from them. The builders add nodes under the parent
 * they are given and return the part a caller is likely to adjust; no state is kept here between
 * calls. MakePanel assembles a whole pop-up from the smaller builders, and the caller then
 * attaches listeners to its buttons. CloseOnBack comes on top of that and lets keys press those
 * same buttons, so it needs a finished Panel.
 */
#include "shell/HouseStyle.h"

#include "engine/Node.h"
#include "engine/render/Resources.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/UiBuild.h"
#include "shell/PressFeedback.h"

#include <algorithm>

namespace gild::house {
namespace {

struct RoleStyle {
    FontFace font;
    float size;
    Color color;
};

// Small leaves the switch and takes the return at the end, which also serves a role without a case
// of its own. A new role therefore looks like Small until it gets a case.
RoleStyle StyleOf(TextRole role) {
    switch (role) {
    case TextRole::Title:
        return {FontFace::SansBold, 48, gold_bright};
    case TextRole::Header:
        return {FontFace::SansBold, 32, cream};
    case TextRole::Button:
        return {FontFace::SansBold, 26, cream};
    case TextRole::Body:
        return {FontFace::Sans, 22, cream};
    case TextRole::Small:
        break;
    }
    return {FontFace::Sans, 18, cream};
}

// These are sprite names for UiArt, so Gold ends up as "ui/button_gold". A kind without a case
// gets the disabled face.
const char* FaceOf(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Gold:
        return "button_gold";
    case ButtonKind::Purple:
        return "button_purple";
    case ButtonKind::Green:
        return "button_green";
    case ButtonKind::Red:
        return "button_red";
    case ButtonKind::Blue:
        return "button_blue";
    case ButtonKind::Disabled:
        break;
    }
    return "button_disabled";
}

Color LabelColorOf(ButtonKind kind) {
    if (kind == ButtonKind::Gold) {
        return text_on_gold;
    }
    return kind == ButtonKind::Disabled ? text_disabled : cream;
}

} // namespace

SpriteRef UiArt(const std::string& name) {
    return Resources::LoadSprite("ui/" + name);
}

// The picture fills the parent but takes no pointer hits, so it does not block what lies behind
// it.
Image* Backdrop(Node* parent, const std::string& name, const std::string& art) {
    SpriteRef sprite = UiArt(art);
    Image* bg = ui::Fill(parent, name)->AddWith<Image>([&](Image& i) { i.sprite = sprite; });
    bg->raycastTarget = false;
    return bg;
}

Image* Icon(Node* parent, const std::string& name, const std::string& icon, Vec2 position,
            float size, Color tint) {
    Image* img = ui::Image(parent, name, UiArt(icon), position, {size, size});
    img->raycastTarget = false;
    img->color = tint;
    return img;
}

// A colour passed in replaces only the role's colour; size and face still follow the role. The
// wallet amount, for example, is 26 px bold in gold_bright instead of cream.
Text* Label(Node* parent, const std::string& name, const std::string& text, Vec2 position,
            Vec2 size, TextRole role, std::optional<Color> color) {
    const RoleStyle style = StyleOf(role);
    Text* t = ui::Text(parent, name, text, position, size, style.size, color.value_or(style.color),
                       style.font);
    t->bestFit = true;
    if (role == TextRole::Title) {
        t->shadow = true;
        t->shadowColor = night.WithAlpha(0.85f);
    }
    return t;
}

Button* WideButton(Node* parent, const std::string& name, ButtonKind kind, const std::string& label,
                   Vec2 position, Vec2 size, float fontSize) {
    // The label box is 32 px narrower and 16 px lower than the button: 270 x 72 leaves 238 x 56.
    // The child must keep the name "Label", because SetButtonKind finds it by that name.
    Button* b = ui::Button(parent, name, UiArt(FaceOf(kind)), position, size);
    // Labels sit 2 px above the geometric centre: the bottom rim is heavier than the top.
    Text* t = ui::Text(&b->node(), "Label", label, {0, 2}, {size.x - 32, size.y - 16}, fontSize,
                       LabelColorOf(kind), FontFace::SansBold);
    t->bestFit = true;
    if (kind == ButtonKind::Disabled) {
        b->interactable = false;
    }
    AddPressFeedback(b);
    return b;
}

// Changes the face and the label colour only; interactable keeps its value, so a caller switching
// to or from Disabled sets that itself. A button without an Image or a "Label" child just skips
// that part.
void SetButtonKind(Button* button, ButtonKind kind) {
    if (Image* face = button->node().Get<Image>()) {
        face->sprite = UiArt(FaceOf(kind));
    }
    if (Node* l = button->node().Find("Label")) {
        if (Text* t = l->Get<Text>()) {
            t->color = LabelColorOf(kind);
        }
    }
}

Button* IconButton(Node* parent, const std::string& name, const std::string& icon, Vec2 position,
                   float size) {
    Button* b = ui::Button(parent, name, UiArt("button_small"), position, {size, size});
    // The icon takes 70% of the button, rounded to whole pixels: 64 gives 44.8, so 45, and 60
    // gives 42.
    Icon(&b->node(), "Icon", icon, {0, 2}, std::round(size * 0.7f));
    AddPressFeedback(b);
    return b;
}

// WideButton and IconButton already call this. Callers need it only for buttons made directly with
// ui::Button, such as the game tiles and the settings switches.
void AddPressFeedback(Selectable* control) {
    control->pressedColor = pressed_tint;
    control->node().AddWith<PressFeedback>([control](PressFeedback& f) { f.control = control; });
}

Panel MakePanel(Node* parent, const std::string& name, const std::string& title, Vec2 size,
                Frame frame) {
    Panel p;
    p.root = ui::Fill(parent, name);
    // The dimmed layer covers the whole parent and takes pointer hits, so controls behind an open
    // panel cannot be clicked.
    Image* dim = p.root->AddWith<Image>([](Image& i) { i.color = night.WithAlpha(0.6f); });
    dim->raycastTarget = true;

    const bool dialog = frame == Frame::Dialog;
    p.frame = ui::Image(p.root, "Frame", UiArt(dialog ? "dialog" : "panel"), {0, -20}, size, true);
    // The borders take the first 12 px; 32 px of padding inside them.
    const float inset = dialog ? 48 : 40;
    // A 900 x 560 Frame::Panel has an inset of 40, which gives a body of 820 x 456. The shift of
    // -12 puts the extra 24 px at the top, under the ribbon: 64 px free above, 40 below.
    p.body = ui::Group(&p.frame->node(), "Body", {0, -12},
                       {size.x - 2 * inset, size.y - 2 * inset - 24});

    // The ribbon overlaps the frame's top edge by half its height; its band's centre is
    // 8 px above the picture's centre.
    const float ribbonWidth = std::clamp(size.x * 0.6f, 400.0f, size.x - 160);
    // A 900 px panel gets a 540 px ribbon; at 620 px the 372 is raised to 400. Panels must be at
    // least 560 wide, since std::clamp needs its lower bound not to exceed the upper one, size.x -
    // 160.
    Image* ribbon = ui::Image(&p.frame->node(), "Ribbon", UiArt("panel_header"), {0, size.y / 2},
                              {ribbonWidth, 88}, true);
    ribbon->raycastTarget = false;
    p.title =
        Label(&ribbon->node(), "Title", title, {0, 8}, {ribbonWidth - 150, 44}, TextRole::Header);

    // The button is centred 10 px inside the corner, so at 60 px it sticks out 20 px on both
    // sides.
    p.close =
        IconButton(&p.frame->node(), "Close", "close", {size.x / 2 - 10, size.y / 2 - 10}, 60);
    return p;
}

namespace {

// A button answers a key as it answers a click: only while it shows and can be pressed.
bool PressIfShown(Button* button) {
    // activeInHierarchy also covers a hidden parent, so a key cannot press a button on a closed
    // panel. A null button is accepted and counts as not pressed.
    if (!button || !button->node().activeInHierarchy() || !button->IsInteractable()) {
        return false;
    }
    button->onClick.Invoke();
    return true;
}

} // namespace

// An existing BackLayer is reused, so a second call changes its actions instead of adding another
// layer. Without a main button, mainAction is left as it was. The lambdas copy button pointers
// because the Panel is often a caller's local.
BackLayer* CloseOnBack(const Panel& panel, Button* mainButton) {
    BackLayer* layer = panel.root->Get<BackLayer>();
    if (!layer) {
        layer = panel.root->Add<BackLayer>();
    }
    Button* close = panel.close;
    layer->close = [close] { PressIfShown(close); };
    if (mainButton) {
        layer->mainAction = [mainButton] { PressIfShown(mainButton); };
    }
    return layer;
}

Image* Divider(Node* parent, const std::string& name, Vec2 position, float width) {
    Image* d = ui::Image(parent, name, UiArt("divider"), position, {width, 16}, true);
    d->raycastTarget = false;
    return d;
}

} // namespace gild::house
