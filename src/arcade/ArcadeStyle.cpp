/*
 * Builds the arcade's GUI styles afresh on each call, starting from a default GuiStyle and setting
 * what differs, so a caller may change its copy freely. The three buttons share one helper, and
 * Title starts from Caption.
 */
#include "arcade/ArcadeStyle.h"

#include "engine/render/Resources.h"
#include "shell/HouseStyle.h"

namespace gild::arcade_style {

namespace {

// hoverTint keeps its default here, unlike in the other styles, which set it to white.
GuiStyle Button(const char* art, Color text, float fontSize) {
    GuiStyle s;
    s.image = Resources::LoadSprite(art);
    s.textColor = text;
    s.fontSize = fontSize;
    return s;
}

} // namespace

GuiStyle Backdrop(const std::string& art) {
    GuiStyle s;
    s.image = Resources::LoadSprite(art);
    s.hoverTint = Color::White;
    return s;
}

GuiStyle GoldButton(float fontSize) {
    return Button("ui/button_gold", house::text_on_gold, fontSize);
}

GuiStyle GreenButton(float fontSize) {
    return Button("ui/button_green", house::text, fontSize);
}

GuiStyle PurpleButton(float fontSize) {
    return Button("ui/button_purple", house::text, fontSize);
}

GuiStyle Panel() {
    GuiStyle s;
    s.image = Resources::LoadSprite("ui/dialog");
    s.textColor = house::gold_bright;
    s.fontSize = 56;
    s.hoverTint = Color::White;
    return s;
}

GuiStyle Caption(float fontSize) {
    GuiStyle s;
    // Zero alpha makes the box invisible, leaving just the text.
    s.background = Color{0, 0, 0, 0};
    s.textColor = house::cream;
    s.fontSize = fontSize;
    s.hoverTint = Color::White;
    return s;
}

GuiStyle Title(float fontSize) {
    GuiStyle s = Caption(fontSize);
    s.textColor = house::gold_bright;
    return s;
}

} // namespace gild::arcade_style
