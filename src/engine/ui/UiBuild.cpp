/*
 * Builds common UI nodes for scene code: each helper creates a node, gives it a rect and adds the
 * component it is named for. Image and Text start from Group, and Button starts from Image, so a
 * change to Group's placement reaches all of them.
 */
#include "engine/ui/UiBuild.h"

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"

namespace gild::ui {

Node* Canvas(Engine& engine, const std::string& name, int sortingOrder) {
    Node* n = engine.CreateNode(name);
    n->AddWith<gild::Canvas>([&](gild::Canvas& c) { c.sortingOrder = sortingOrder; });
    // A starting size only; UiSystem sets a canvas's size, anchors and position again at every
    // layout.
    UiRect(n)->sizeDelta = {1280, 720};
    return n;
}

Node* Group(Node* parent, const std::string& name, Vec2 position, Vec2 size) {
    Node* n = parent->CreateChild(name);
    // The anchors stay at their default, the parent's centre, which is what makes `position` an
    // offset from there.
    n->localPosition = position;
    UiRect(n)->sizeDelta = size;
    return n;
}

Node* Fill(Node* parent, const std::string& name) {
    Node* n = parent->CreateChild(name);
    UiRect(n)->Stretch();
    return n;
}

gild::Image* Image(Node* parent, const std::string& name, SpriteRef sprite, Vec2 position,
                   Vec2 size, bool sliced) {
    Node* n = Group(parent, name, position, size);
    return n->AddWith<gild::Image>([&](gild::Image& img) {
        img.sprite = std::move(sprite);
        img.type = sliced ? gild::Image::Type::Sliced : gild::Image::Type::Simple;
    });
}

gild::Text* Text(Node* parent, const std::string& name, const std::string& text, Vec2 position,
                 Vec2 size, float fontSize, Color color, FontFace font) {
    Node* n = Group(parent, name, position, size);
    return n->AddWith<gild::Text>([&](gild::Text& t) {
        t.SetText(text);
        t.fontSize = fontSize;
        t.color = color;
        t.font = font;
    });
}

gild::Button* Button(Node* parent, const std::string& name, SpriteRef sprite, Vec2 position,
                     Vec2 size, const std::string& label, float fontSize, Color labelColor) {
    gild::Image* img = Image(parent, name, std::move(sprite), position, size, true);
    // Sits on the same node as the image, so the image is the graphic that Selectable tints by
    // default.
    gild::Button* b = img->node().Add<gild::Button>();
    if (!label.empty()) {
        // Text does not take pointer hits by default, so a press on the label lands on the image
        // behind it.
        Node* l = Fill(&img->node(), "Label");
        l->AddWith<gild::Text>([&](gild::Text& t) {
            t.SetText(label);
            t.fontSize = fontSize;
            t.color = labelColor;
            t.font = FontFace::SansBold;
            t.shadow = true;
            // A long label may shrink to half of fontSize, for example from 26 down to 13.
            t.bestFit = true;
        });
    }
    return b;
}

} // namespace gild::ui
