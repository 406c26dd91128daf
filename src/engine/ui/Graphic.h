#pragma once
// Graphic: a UI element that draws something (images, texts, lines) and can be hit by
// the pointer.

#include "engine/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"

namespace gild {

class Renderer;

/// What a graphic draws with: its rectangle, its colour with the tints and group fades
/// applied, and the renderer.
struct UiDrawContext {
    Renderer& renderer;
    const RectTransform& rect;
    Color color; // the graphic's colour with `tint` applied
    Color tint;  // state tint and group fades, for graphics with colours of their own
};

class Graphic : public Behaviour {
public:
    /// The element's colour (the picture's tint, the text's colour).
    Color color = Color::White;
    /// Whether the pointer can hit it (and so stop at it).
    bool raycastTarget = true;

    /// Draws the element.
    virtual void Draw(UiDrawContext& ctx) = 0;
    /// True when the canvas point is on the element (its rectangle, by default).
    virtual bool HitTest(const RectTransform& rect, Vec2 canvasPoint) const {
        return rect.canvasRect().Contains(canvasPoint);
    }

    RectTransform* rectTransform() const { return UiRect(&node()); }

    /// A runtime tint on top of `color` (buttons' hover and pressed states use it).
    Color stateTint = Color::White;
};

} // namespace gild
