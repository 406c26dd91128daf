#pragma once
// OrbitZoomPanCamera: put it on the node of any 3D view's camera. With the primary mouse
// button held the camera orbits a point in front of it, with the secondary button it zooms
// towards or away from that point, with the middle button it pans; with no button held it
// drifts by the four automatic speeds (all 0 by default: it stays still). A press never
// jumps the camera, and a drag that starts on a control of the UI (a button, a field) is
// the control's: the camera ignores it until every button is up again.
//
// Moves are in the camera's own axes and in world units and degrees. A drag moves by the
// pixels the mouse moved, whatever the frame rate: each pixel turns `orbitSpeed` / 60
// degrees (zooms `zoomSpeed` / 60, pans `panSpeed` / 60 units), what 1 degree per second
// per pixel gives over one frame at 60 frames a second. The automatic drifts are per
// second, scaled by the frame time.
//
// Limits (all off by default): the pitch — the camera's height angle over its orbit
// point — stays within minPitch..maxPitch (never past the vertical, never under a table
// the point lies on); the distance to the point within minDistance..maxDistance; the
// point within panRadius of where it was at wake-up; the camera never below minHeight.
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
    /// Pitch limits in degrees (-89..89 by default: never over the vertical).
    float minPitch = -89;
    float maxPitch = 89;
    /// Distance limits to the orbit point, world units.
    float minDistance = 0.01f;
    float maxDistance = 1e9f;
    /// How far the orbit point may be panned from where it was at wake-up.
    float panRadius = 1e9f;
    /// The lowest world height the camera may go to.
    float minHeight = -1e9f;
    /// The frame a drag's pixel is measured against (1/60 s).
    static constexpr float kPixelSeconds = 1.0f / 60;
    /// Distance from the camera to the orbit point, world units.
    float originDistance = 1;
    /// Sets the orbit point once, at wake-up (the camera turns to look at it); then cleared.
    Node* originReference = nullptr;

    Vec3 lastMovement{};
    Vec2 deltaMovement{};
    Vec3 originPosition{};

    /// Puts the camera back where it was when it woke (the "reset view" control).
    void ResetView();

    /// The camera's pitch now: its height angle over the orbit point, degrees.
    float pitch() const;

    void OnWake() override;
    void OnFrame() override;

private:
    /// Turns the camera about `axis` (world) through `originPosition`.
    void RotateAround(Vec3 axis, float degrees);
    Vec3 Forward() const;
    /// Keeps the point within panRadius of home and the camera above minHeight.
    void KeepInBounds();
    Vec3 homeOrigin_{};
    bool ignoring_ = false; // the drag began on the UI
    Vec3 homePosition_{};
    Quat homeRotation_{};
    float homeDistance_ = 1;
};

} // namespace gild
