/*
 * Steers a camera around a point kept straight ahead of it at originDistance. Each frame derives
 * that point from the camera's position and rotation, turns the mouse's move into one action
 * (orbit, zoom, pan or drift), then applies the bounds. The point is therefore never moved by
 * itself: every step moves the camera, and a zoom must change originDistance by the same amount.
 * OnWake has to run first, since it records the home view that ResetView and the pan limit use.
 */
#include "shell/OrbitZoomPanCamera.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "engine/view3d/Camera3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gild {
namespace {

constexpr float kCanvasHeight = 720;

// The mouse as the camera reads it: canvas pixels with y up.
Vec3 Mouse() {
    const Vec2 p = Input::PointerPosition();
    return {p.x, kCanvasHeight - p.y, 0};
}

bool Primary() {
    return Input::PointerHeld();
}
bool Secondary() {
    return Input::GetKey(Input::kMouseRight);
}
bool Middle() {
    return Input::GetKey(Input::kMouseMiddle);
}
bool AnyPressed() {
    return Input::PointerDown() || Input::GetKeyDown(Input::kMouseRight) ||
           Input::GetKeyDown(Input::kMouseMiddle);
}

Vec3 Normalized(Vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction and is returned unchanged, which avoids dividing by zero.
    return len > 0 ? v * (1.0f / len) : v;
}

} // namespace

Vec3 OrbitZoomPanCamera::Forward() const {
    // The camera looks along its local -Z, which is why OnFrame takes +Z as back.
    return node().localRotation.Rotate({0, 0, -1});
}

void OrbitZoomPanCamera::OnWake() {
    Node& n = node();
    if (originReference) {
        originPosition = originReference->WorldPosition();
        const Vec3 to = originPosition - n.localPosition;
        originDistance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        // With a reference the camera keeps its place and only turns; the distance comes from
        // where it already stands.
        n.localRotation = LookRotation(Normalized(to), {0, 1, 0});
    } else {
        originPosition = n.localPosition + Forward() * originDistance;
    }
    originReference = nullptr;
    homePosition_ = n.localPosition;
    homeRotation_ = n.localRotation;
    homeDistance_ = originDistance;
    homeOrigin_ = originPosition;
    // Starting from the current mouse position keeps the first frame from seeing a large false
    // move.
    lastMovement = Mouse();
}

float OrbitZoomPanCamera::pitch() const {
    const Vec3 offset = node().localPosition - originPosition;
    const float length = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    if (length <= 0) {
        return 0;
    }
    // Rounding can push the ratio just past 1, where asin gives NaN, hence the clamp. An offset of
    // (0, 3, 4) has length 5, so the pitch is asin(0.6), about 36.9 degrees.
    return std::asin(std::clamp(offset.y / length, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

void OrbitZoomPanCamera::KeepInBounds() {
    Node& n = node();
    const Vec3 point = n.localPosition + Forward() * originDistance;
    const Vec3 off = point - homeOrigin_;
    const float far = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
    if (far > panRadius && far > 0) {
        // Shifts the camera, and with it the point, back to the edge of the allowed sphere without
        // turning. With panRadius 10 and the point 12.5 away, the factor is 0.8 and the shift is a
        // fifth of the offset, 2.5 units.
        n.localPosition += off * (panRadius / far) - off;
    }
    if (n.localPosition.y < minHeight) {
        n.localPosition.y = minHeight;
    }
}

void OrbitZoomPanCamera::ResetView() {
    node().localPosition = homePosition_;
    node().localRotation = homeRotation_;
    originDistance = homeDistance_;
    // Forward() reads the rotation, so this must follow the lines that restore it.
    originPosition = homePosition_ + Forward() * originDistance;
}

void OrbitZoomPanCamera::RotateAround(Vec3 axis, float degrees) {
    Node& n = node();
    const Quat turn = Quat::AngleAxis(degrees, axis);
    n.localPosition = originPosition + turn.Rotate(n.localPosition - originPosition);
    // Turning the rotation by the same angle as the position keeps the point straight ahead.
    // Normalizing stops rounding errors from building up over many frames.
    n.localRotation = (turn * n.localRotation).Normalized();
}

void OrbitZoomPanCamera::OnFrame() {
    Node& n = node();
    // 1. The orbit point, originDistance ahead.
    originPosition = n.localPosition + Forward() * originDistance;

    // 2. The mouse's move since the last frame; none in the frame of a press.
    const Vec3 mouse = Mouse();
    deltaMovement = {mouse.x - lastMovement.x, mouse.y - lastMovement.y};
    if (AnyPressed()) {
        deltaMovement = {0, 0};
        // A press on a control belongs to the control, for the whole drag.
        UiSystem* ui = UiSystem::Current();
        ignoring_ = ui && ui->PointerTargetAt(Input::PointerPosition()) != nullptr;
    }
    const bool held = Primary() || Secondary() || Middle();
    if (!held) {
        ignoring_ = false;
    }

    // 3. Orbit, zoom, pan or drift, in the camera's own axes.
    const float dt = Time::Delta();
    const Vec3 left = n.localRotation.Rotate({-1, 0, 0});
    const Vec3 down = n.localRotation.Rotate({0, -1, 0});
    const Vec3 back = n.localRotation.Rotate({0, 0, 1});
    // This case comes first so that a drag owned by the UI also holds back the automatic drift.
    if (held && ignoring_) {
        // the UI's drag
    } else if (Primary()) {
        RotateAround({0, 1, 0}, deltaMovement.x * orbitSpeed * kPixelSeconds);
        // Turning about the camera's left raises it: the pitch grows by the angle turned.
        const float now = pitch();
        const float wanted = now + deltaMovement.y * orbitSpeed * kPixelSeconds;
        // The left axis is computed afresh because the turn above has changed it. Only the allowed
        // part of the angle is applied: at pitch 85 with 95 wanted and maxPitch 89, the camera
        // turns 4 degrees.
        RotateAround(n.localRotation.Rotate({-1, 0, 0}),
                     std::clamp(wanted, minPitch, maxPitch) - now);
    } else if (Secondary()) {
        const float wanted = originDistance + deltaMovement.y * zoomSpeed * kPixelSeconds;
        const float by = std::clamp(wanted, minDistance, maxDistance) - originDistance;
        // Moving back by the amount added to the distance leaves the point where it was. At
        // distance 5 with 12 wanted and maxDistance 8, both change by 3.
        n.localPosition += back * by;
        originDistance += by;
    } else if (Middle()) {
        // The camera moves against the mouse, so the view seems to follow the pointer. The
        // distance stays the same, so the point moves along.
        n.localPosition += left * (deltaMovement.x * panSpeed * kPixelSeconds);
        n.localPosition += down * (deltaMovement.y * panSpeed * kPixelSeconds);
    } else {
        RotateAround({0, 1, 0}, autoOrbitSpeed * dt);
        n.localPosition += back * (autoZoomSpeed * dt);
        originDistance += autoZoomSpeed * dt;
        n.localPosition += left * (autoHorizontalPanSpeed * dt);
        n.localPosition += down * (autoVerticalPanSpeed * dt);
    }

    KeepInBounds();

    // 4.
    lastMovement = mouse;
}

} // namespace gild
