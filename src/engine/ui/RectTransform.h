#pragma once
// RectTransform: the rectangle of a UI element, laid out in its parent's rectangle.
//
// With both anchors at the same point (the default: the parent's centre) the element has
// the size `sizeDelta`, and the node's localPosition (x, y) is the offset of its pivot from
// that anchor point, y up — so (0, -120) is 120 pixels below the parent's centre. Anchors
// apart stretch the element with the parent: size = parent size × (anchorMax - anchorMin)
// + sizeDelta. The node's rotation (about z) and scale apply around the pivot.

#include "engine/Behaviour.h"
#include "engine/render/CanvasRect.h"

namespace gild {

class RectTransform : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    /// Fills the parent (anchors at the corners, no offset).
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
    }
    void SetSize(float w, float h) { sizeDelta = {w, h}; }

    /// The rectangle on the canvas, as of the last layout (before pointer events and
    /// before drawing, every frame).
    const CanvasRect& canvasRect() const { return rect_; }
    /// Unscaled size in this element's own space.
    Vec2 size() const { return size_; }
    /// Scale from this element's space to the canvas (product of the scales above).
    Vec2 canvasScale() const { return scale_; }

    /// Lays this element out inside a parent rectangle.
    void Layout(const RectTransform* parent, const CanvasRect& parentRect, Vec2 parentSize,
                Vec2 parentScale);
    /// A point of this element's space (y up, from its pivot) on the canvas.
    Vec2 LocalToCanvas(Vec2 local) const;
    /// The inverse of LocalToCanvas.
    Vec2 CanvasToLocal(Vec2 canvas) const;

private:
    CanvasRect rect_;
    Vec2 size_;
    Vec2 scale_{1, 1};
};

/// The RectTransform of a node, added when it has none.
RectTransform* UiRect(Node* node);

} // namespace gild
