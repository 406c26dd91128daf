#pragma once
// OrbitZoomPanCamera: put it on the node of any 3D view's camera. With the primary mouse
// button held the camera orbits a point in front of it, with the secondary button it zooms
// towards or away from that point, with the middle button it pans; with no button held it
// drifts by the four automatic speeds (all 0 by default: it stays still). A press never
// jumps the camera, and a drag that starts on a control of the UI (a button, a field) is
// the control's: the camera ignores it until every button is up again.
//
// Moves are in the camera's own axes and in world units and degrees, scaled by the frame
// time: `orbitSpeed` 1 turns 1 degree per second for each pixel the mouse moved that frame.
// The camera's parent space is the world's (put it on a root-level node or under an
// unscaled, unturned parent).

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace gild {

class Node;

class OrbitZoomPanCamera : public Behaviour {
public:
    float orbitSpeed = 1;
    float zoomSpeed = 1;
    float panSpeed = 1;
    float autoOrbitSpeed = 0;
    float autoZoomSpeed = 0;
    float autoHorizontalPanSpeed = 0;
    float autoVerticalPanSpeed = 0;
    /// Distance from the camera to the orbit point, world units.
    float originDistance = 1;
    /// Sets the orbit point once, at wake-up (the camera turns to look at it); then cleared.
    Node* originReference = nullptr;

    Vec3 lastMovement{};
    Vec2 deltaMovement{};
    Vec3 originPosition{};

    /// Puts the camera back where it was when it woke (the "reset view" control).
    void ResetView();

    void OnWake() override;
    void OnFrame() override;

private:
    /// Turns the camera about `axis` (world) through `originPosition`.
    void RotateAround(Vec3 axis, float degrees);
    Vec3 Forward() const;
    bool ignoring_ = false; // the drag began on the UI
    Vec3 homePosition_{};
    Quat homeRotation_{};
    float homeDistance_ = 1;
};

} // namespace gild
