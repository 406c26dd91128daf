#pragma once
// Canvas: the root of a UI tree, covering the whole 1280x720 canvas. Canvases draw after
// the world, lower sortingOrder first; within one, elements draw in tree order (a parent
// before its children, siblings in order), so later elements are on top.

#include "engine/Behaviour.h"
#include "engine/Node.h"

namespace gild {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;
};

/// CanvasGroup: fades a whole subtree (alpha multiplies), and can make it ignore the
/// pointer (`blocksRaycasts` false) or turn its controls off (`interactable` false).
class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

/// Mask: children are only visible, and only hit by the pointer, inside this element's
/// rectangle (its axis-aligned bounds). The element's own picture shows when
/// `showMaskGraphic` is true.
class Mask : public Behaviour {
public:
    bool showMaskGraphic = true;
};

} // namespace gild
