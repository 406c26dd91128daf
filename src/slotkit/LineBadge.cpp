/*
 * Lets a badge node be tinted and numbered: Bind looks up the image and text once, and the setters
 * do nothing for a part that is still null, so Bind must run first.
 */
#include "slotkit/LineBadge.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Vexa {

gild::Color ToColor(const Color& c) {
    return gild::Color(c.r, c.g, c.b, c.a);
}

void LineBadge::Bind() {
    image = node().Get<gild::Image>();
    gild::Node* t = node().Find("Text");
    // Without a "Text" child only the number is lost; tinting still works.
    text = t ? t->Get<gild::Text>() : nullptr;
    GILD_ASSERT(image && text, "a line badge needs an image and a \"Text\" child");
}

void LineBadge::SetImageColor(const Color& color) {
    if (image) {
        image->color = ToColor(color);
    }
}

void LineBadge::SetText(const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void LineBadge::SetTextColor(const Color& color) {
    if (text) {
        text->color = ToColor(color);
    }
}

} // namespace Vexa
