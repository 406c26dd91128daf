#pragma once
// View3D: a 3D scene drawn as one world drawable. It draws every active MeshRenderer3D on
// its node and below, seen through its camera, and sorts with sprites and text meshes by
// its sortingOrder like any other world drawable.
//
//     Node* scene = engine.CreateNode("Dice3D");
//     View3D* view = scene->Add<View3D>();
//     Node* eye = scene->CreateChild("Camera");   // the first active Camera3D below
//     eye->localPosition = {0, 8, 7};
//     eye->Add<Camera3D>()->LookAt({0, 0, 0});
//     Node* die = scene->CreateChild("Die");      // a mesh below the view
//     die->Add<MeshRenderer3D>()->textures = DieBoxTextures(MakeDiceFaces());
//
// How a frame is drawn (the painter's algorithm, on the CPU):
//   1. each face of each mesh is placed by its node's world transform and seen from the
//      camera; faces turned away are dropped (unless the mesh is two-sided);
//   2. each face is shaded flat: tint × (ambient + light × the cosine between the face and
//      the light), computed once per face;
//   3. each face is cut to the viewing volume (near, far and side planes), so what is left
//      projects inside the viewport; faces with nothing left are dropped;
//   4. the faces are sorted by layer, then back to front by the depth of their centre, and
//      drawn as triangles with SDL_RenderGeometry (texture coordinates are interpolated
//      on the screen, without perspective correction: cut big faces into smaller ones).
// There is no depth buffer: faces that pierce each other, or a big face next to small
// ones of similar depth, can sort wrongly. Layers and subdivided boxes (Mesh3D::Box) keep
// floors under what stands on them.

#include "engine/Math.h"
#include "engine/render/Color.h"
#include "engine/render/WorldDrawable.h"

#include <array>
#include <optional>
#include <vector>

namespace gild {

class Camera3D;
struct Sprite;

/// One triangle as the view draws it.
struct Triangle3D {
    /// The texture, or nullptr for a flat colour.
    const Sprite* sprite = nullptr;
    /// Canvas points (logical pixels, top-left origin) and texture coordinates (0..1, y down).
    std::array<Vec2, 3> points{};
    std::array<Vec2, 3> uvs{};
    /// The shaded colour the texture is multiplied by.
    Color color{};
    /// The view-space depth of its face's centre, and its mesh's layer.
    float depth = 0;
    int layer = 0;
    /// A shadow on the ground plane (drawn at the start of layer 0).
    bool shadow = false;
};

class View3D : public WorldDrawable {
public:
    /// The camera to see through. nullptr (the default): the first active Camera3D on this
    /// node or below. With no camera the view draws nothing and logs a message once.
    Camera3D* camera = nullptr;
    /// The direction the light shines in (world space; need not be unit length). Default
    /// from above, a little from the front left.
    Vec3 lightDirection{0.35f, -1, -0.45f};
    /// The light's colour and the ambient light every face gets. Faces turned fully to the
    /// light get ambient + light (each channel capped at 1 when drawn).
    Color lightColor{0.8f, 0.8f, 0.8f};
    Color ambientColor{0.35f, 0.35f, 0.38f};
    /// Filled over the viewport before the meshes; Color::Clear (the default) draws none.
    Color background = Color::Clear;
    /// Shadows: when set, every mesh with castsShadow throws its shadow along the light
    /// onto the level ground plane at this height (world y), as a flat polygon of
    /// `shadowColor` (the outline of the mesh's corners: exact for boxes and cylinders).
    /// They are drawn over the layers below 0 (the floor) and under everything else;
    /// corners at or below the plane, and a light that does not shine downwards, throw
    /// none. Default unset: no shadows.
    std::optional<float> shadowPlane;
    Color shadowColor{0, 0, 0, 0.35f};

    /// The camera the view sees through now, or nullptr.
    Camera3D* ActiveCamera() const;
    /// The triangles the view draws now, in drawing order (what Draw sends to the renderer).
    std::vector<Triangle3D> Triangles() const;
    void Draw(Renderer& renderer) override;

private:
    void Build(std::vector<Triangle3D>& out) const;
    void AddShadow(const class MeshRenderer3D& mesh, const struct Projection3D& projection,
                   std::vector<Triangle3D>& out) const;

    std::vector<Triangle3D> frame_; // reused from frame to frame
    std::vector<Vec2> points_;
    std::vector<Vec2> uvs_;
    std::vector<Color> colors_;
    mutable bool warnedNoCamera_ = false;
};

} // namespace gild
