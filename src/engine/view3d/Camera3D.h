#pragma once
// Camera3D: a perspective camera. Its node's world position and rotation are the camera's
// (so a behaviour or an animator moves it like any node); it looks along its node's -z
// axis with +y up. A View3D draws the meshes below it through its camera (View3D.h).
//
//     Node* eye = view->CreateChild("Camera");
//     eye->localPosition = {0, 7, 6};
//     auto* camera = eye->Add<Camera3D>();
//     camera->LookAt({0, 0, 0});

#include "engine/Behaviour.h"
#include "engine/view3d/Projection3D.h"

#include <optional>

namespace gild {

class Camera3D : public Behaviour {
public:
    /// Vertical field of view in degrees. Default 60; kept within 1..179.
    float fieldOfView = 60;
    /// Depths of the near and far planes in world units. Defaults 0.1 and 100. The near
    /// plane must be above 0 and the far one beyond it; otherwise a misuse message is
    /// logged (once) and 0.01 / near + 1 are used.
    float nearPlane = 0.1f;
    float farPlane = 100;
    /// Where the view is drawn on the canvas (logical pixels, top-left origin). Default
    /// the whole 1280x720 canvas; a smaller one puts the 3D view in a region of a screen.
    Viewport3D viewport{};

    /// The camera as it is now: its node's pose and the settings above.
    Projection3D projection() const;
    /// The canvas point of a world point; none when it is behind the camera, nearer than
    /// the near plane or beyond the far one.
    std::optional<Vec2> WorldToCanvas(Vec3 world) const;
    /// Turns the node so the camera looks at `target` with `up` as close to the top of
    /// the view as it can be. Refused with a message when the target is where the camera
    /// is; an `up` along the line of sight is replaced by another axis.
    void LookAt(Vec3 target, Vec3 up = {0, 1, 0});

private:
    mutable bool warnedPlanes_ = false;
};

/// The rotation that turns -z towards `forward` with +y as close to `up` as it can be.
Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});

} // namespace gild
