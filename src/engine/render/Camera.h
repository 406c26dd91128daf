#pragma once
// Camera: the orthographic view of the world. It is 10 world units tall by default
// (orthographicSize 5), so one unit is 72 logical pixels on the 1280x720 canvas, and it
// looks at its node's world position. The first active camera is the main one; with
// none, the world is seen from the origin.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace gild {

class Camera : public Behaviour {
public:
    /// Half the view's height in world units.
    float orthographicSize = 5;

    /// The first active camera, or nullptr.
    static Camera* Main();

    /// Logical pixels per world unit.
    float PixelsPerUnit() const;
    Vec2 WorldToCanvas(Vec3 world) const;
    Vec3 CanvasToWorld(Vec2 canvas) const;

    /// The same through the main camera (or the default view when there is none).
    static Vec2 MainWorldToCanvas(Vec3 world);
    static Vec3 MainCanvasToWorld(Vec2 canvas);
    static float MainPixelsPerUnit();
};

} // namespace gild
