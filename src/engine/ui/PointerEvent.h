#pragma once
// PointerEvent: what a pointer hook is told.

#include "engine/Math.h"

namespace gild {

class Node;

struct PointerEvent {
    Vec2 position;      // canvas coordinates (top-left origin, y down)
    Vec2 delta;         // movement since the last event, canvas pixels
    Vec2 pressPosition; // where the press began
    Vec2 worldPosition; // the same point in world units (through the main camera)
    Node* target = nullptr;
};

} // namespace gild
