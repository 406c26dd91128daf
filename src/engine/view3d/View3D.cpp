/*
 * Turns the meshes below a node into a sorted list of shaded canvas triangles and paints them in
 * order. Build does this work for both Triangles and Draw: it moves faces into view space, culls,
 * shades, clips and projects them, appends the ground shadows and sorts the result. Clipping has
 * to come before projection, which divides by depth. Draw fills the background first, then sends
 * the list to the renderer in runs that share a texture, reusing its member vectors between
 * frames.
 */
#include "engine/view3d/View3D.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/view3d/Camera3D.h"
#include "engine/view3d/Clip3D.h"
#include "engine/view3d/MeshRenderer3D.h"

#include <SDL.h>
#include <algorithm>

namespace gild {
namespace {

// A zero vector stays zero instead of dividing by zero; the facing and shadow tests below rely on
// that.
Vec3 Normalized(Vec3 v) {
    const float len = v.Length();
    return len > 0 ? v * (1.0f / len) : Vec3{};
}

// Absorbs rounding that puts a clipped point just outside the viewport. Width and height must not
// be negative, since std::clamp needs its low bound at or below its high one.
Vec2 Clamped(Vec2 p, const Viewport3D& v) {
    return {std::clamp(p.x, v.left, v.left + v.width), std::clamp(p.y, v.top, v.top + v.height)};
}

// The convex hull of points in the plane (x, z), counter-clockwise seen from above.
std::vector<Vec2> Hull(std::vector<Vec2> p) {
    // Sorting by x, then z, lets one sweep forwards build the lower chain and one sweep back build
    // the upper.
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (p.size() < 3) {
        return p;
    }
    const auto turn = [](Vec2 o, Vec2 a, Vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        // Popping on 0 as well as on a wrong turn removes duplicate and collinear points, so
        // points on one line end up as a hull of fewer than 3.
        while (k >= 2 && turn(h[k - 2], h[k - 1], p[i]) <= 0) {
            --k;
        }
        h[k++] = p[i];
    }
    // The condition decrements i before the body runs, so the sweep starts at the second to last
    // point; the last is already in h. The bound `lower` stops the pops from eating into the
    // finished lower chain.
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(h[k - 2], h[k - 1], p[i]) <= 0) {
            --k;
        }
        h[k++] = p[i];
    }
    // The sweep back ends by adding the starting point again; drop that copy.
    h.resize(k - 1);
    return h;
}

// A mesh's node placed in view space: view = offset + rotation(scale * local).
struct Placement {
    Vec3 offset;
    Quat rotation;
    Vec3 scale;
    Vec3 At(Vec3 local) const { return offset + rotation.Rotate(local.Scaled(scale)); }
};

} // namespace

Camera3D* View3D::ActiveCamera() const {
    // An assigned camera that is inactive gives nullptr; the search below is not used as a
    // fallback.
    if (camera) {
        return camera->isActiveAndEnabled() ? camera : nullptr;
    }
    for (Camera3D* c : node().GetAllInChildren<Camera3D>()) {
        if (c->isActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

std::vector<Triangle3D> View3D::Triangles() const {
    std::vector<Triangle3D> out;
    Build(out);
    return out;
}

void View3D::Build(std::vector<Triangle3D>& out) const {
    out.clear();
    const Camera3D* cam = ActiveCamera();
    if (!cam) {
        if (!warnedNoCamera_) {
            warnedNoCamera_ = true;
            Log::Warn("the 3D view '{}' has no active camera: nothing is drawn", node().Path());
        }
        return;
    }
    const Projection3D projection = cam->projection();
    const Quat toView = projection.rotation.Inverse();
    // The light is turned into view space once, so it can be compared directly with the view-space
    // normals of the faces.
    const Vec3 light = Normalized(toView.Rotate(lightDirection));
    for (const MeshRenderer3D* mesh : node().GetAllInChildren<MeshRenderer3D>()) {
        if (!mesh->isActiveAndEnabled()) {
            continue;
        }
        const Node& n = mesh->node();
        const Placement place{toView.Rotate(n.WorldPosition() - projection.position),
                              (toView * n.WorldRotation()).Normalized(), n.WorldScale()};
        // A mirroring scale turns every face inside out.
        const bool mirrored = place.scale.x * place.scale.y * place.scale.z < 0;
        for (const MeshFace3D& face : mesh->mesh.faces()) {
            ClipPolygon3D polygon;
            for (uint8_t i = 0; i < face.count; ++i) {
                polygon.Add({place.At(face.corners[i]), face.uvs[i]});
            }
            // The first three corners alone set the normal, so a face is taken to be flat. If they
            // lie on one line the normal is zero and a one-sided face is dropped below.
            const Vec3 a = polygon.vertices[0].view;
            Vec3 normal =
                Normalized((polygon.vertices[1].view - a).Cross(polygon.vertices[2].view - a));
            // Two negative axes cancel out: scale (-1, -1, 1) has product 1 and needs no flip,
            // while (-1, 1, 1) does.
            if (mirrored) {
                normal = -normal;
            }
            // a is also the direction from the camera to the face. With a = (0, 0, -5), a normal
            // of (0, 0, 1) gives -5 and is visible; 0 means edge-on.
            if (normal.Dot(a) >= 0) { // the camera is at the origin of view space
                if (!mesh->twoSided) {
                    continue;
                }
                // Turn the normal towards the camera, so the back is lit as the side being seen.
                normal = -normal;
            }
            // The light vector points the way the light travels, hence the minus sign. At lit =
            // 0.5 the default colours give red 0.35 + 0.8 * 0.5 = 0.75.
            const float lit = std::max(0.0f, -normal.Dot(light));
            const Color shade{ambientColor.r + lightColor.r * lit,
                              ambientColor.g + lightColor.g * lit,
                              ambientColor.b + lightColor.b * lit, 1};
            const ClipPolygon3D cut = ClipToView(polygon, projection);
            if (cut.count < 3) {
                continue;
            }
            Triangle3D t;
            t.sprite = mesh->TextureOf(face.slot);
            t.color = mesh->color * shade;
            t.layer = mesh->layer;
            float depth = 0;
            for (size_t i = 0; i < cut.count; ++i) {
                depth += Projection3D::Depth(cut.vertices[i].view);
            }
            // The mean is taken over the corners left after clipping. The triangles of one face
            // share it, so the stable sort keeps them together.
            t.depth = depth / static_cast<float>(cut.count);
            const auto canvas = [&](size_t i) {
                return Clamped(projection.ViewToCanvas(cut.vertices[i].view), projection.viewport);
            };
            const Vec2 first = canvas(0);
            Vec2 previous = canvas(1);
            // A fan around corner 0: five corners give (0, 1, 2), (0, 2, 3) and (0, 3, 4). This
            // needs a convex polygon.
            for (size_t i = 2; i < cut.count; ++i) {
                const Vec2 next = canvas(i);
                t.points = {first, previous, next};
                t.uvs = {cut.vertices[0].uv, cut.vertices[i - 1].uv, cut.vertices[i].uv};
                out.push_back(t);
                previous = next;
            }
        }
    }
    if (shadowPlane) {
        for (const MeshRenderer3D* mesh : node().GetAllInChildren<MeshRenderer3D>()) {
            if (mesh->isActiveAndEnabled() && mesh->castsShadow) {
                AddShadow(*mesh, projection, out);
            }
        }
    }
    // With a floor in layer -1, the order is floor, shadows, then the layer 0 meshes from far to
    // near. Equal keys keep the order in which they were added.
    std::stable_sort(out.begin(), out.end(), [](const Triangle3D& x, const Triangle3D& y) {
        if (x.layer != y.layer) {
            return x.layer < y.layer;
        }
        if (x.shadow != y.shadow) {
            return x.shadow;
        }
        return x.depth > y.depth;
    });
}

void View3D::AddShadow(const MeshRenderer3D& mesh, const Projection3D& projection,
                       std::vector<Triangle3D>& out) const {
    const Vec3 light = Normalized(lightDirection);
    // This also rules out a zero light and keeps the division by light.y below bounded: at y =
    // -0.01 a corner 1 unit up would already land about 100 units away.
    if (light.y > -0.01f) {
        return; // a light along the ground or from below throws no shadow on it
    }
    const Node& n = mesh.node();
    // Corners are placed in world space here, not view space, because the ground is level only in
    // world axes.
    const Placement world{n.WorldPosition(), n.WorldRotation(), n.WorldScale()};
    const float ground = *shadowPlane;
    std::vector<Vec2> fall;
    for (const MeshFace3D& face : mesh.mesh.faces()) {
        for (uint8_t i = 0; i < face.count; ++i) {
            const Vec3 p = world.At(face.corners[i]);
            if (p.y > ground) {
                // Both differences are negative, so the step is forwards: from y = 3 to ground 1
                // with light.y = -0.8 it is 2.5 units along the light.
                const Vec3 hit = p + light * ((ground - p.y) / light.y);
                fall.push_back({hit.x, hit.z});
            }
        }
    }
    // One outline per mesh covers the ground once; separate shadows for each face would overlap
    // and darken a translucent colour.
    const std::vector<Vec2> hull = Hull(std::move(fall));
    if (hull.size() < 3) {
        return;
    }
    const Quat toView = projection.rotation.Inverse();
    const auto view = [&](Vec2 p) {
        // The hull's second coordinate is world z, so it goes back into the third component.
        return ClipVertex3D{toView.Rotate(Vec3{p.x, ground, p.y} - projection.position), {}};
    };
    if (projection.position.y <= ground) {
        return; // the camera is below the ground: the shadow is on its far side
    }
    Triangle3D t;
    t.color = shadowColor;
    t.layer = 0;
    t.shadow = true;
    for (size_t i = 2; i < hull.size(); ++i) {
        ClipPolygon3D tri;
        tri.Add(view(hull[0]));
        // Taking hull[i] before hull[i - 1] makes the triangle face up: (0, 0), (0, 1), (1, 0) in
        // (x, z) has a cross product along +y.
        tri.Add(view(hull[i]));
        tri.Add(view(hull[i - 1]));
        const ClipPolygon3D cut = ClipToView(tri, projection);
        for (size_t k = 2; k < cut.count; ++k) {
            t.points = {
                Clamped(projection.ViewToCanvas(cut.vertices[0].view), projection.viewport),
                Clamped(projection.ViewToCanvas(cut.vertices[k - 1].view), projection.viewport),
                Clamped(projection.ViewToCanvas(cut.vertices[k].view), projection.viewport)};
            // One corner's depth is enough, as it only ranks shadow triangles among themselves;
            // the sort puts them ahead of the layer's meshes.
            t.depth = Projection3D::Depth(cut.vertices[0].view);
            out.push_back(t);
        }
    }
}

void View3D::Draw(Renderer& renderer) {
    if (background.a > 0) {
        if (const Camera3D* cam = ActiveCamera()) {
            const Viewport3D& v = cam->viewport;
            CanvasRect r;
            // The rectangle is placed by its bottom-left corner: with y down, top 0 and height 720
            // give y = 720.
            r.position = {v.left, v.top + v.height};
            r.size = {v.width, v.height};
            r.pivot = {0, 0};
            renderer.DrawRect(r, background);
        }
    }
    Build(frame_);
    // Runs of triangles with one texture go to the renderer together.
    for (size_t start = 0; start < frame_.size();) {
        const Sprite* sprite = frame_[start].sprite;
        points_.clear();
        uvs_.clear();
        colors_.clear();
        bool opaque = true;
        size_t end = start;
        // Only neighbours are joined, because regrouping would break the painting order: textures
        // A, A, B, A make three calls. The first triangle matches itself, so each run advances.
        for (; end < frame_.size() && frame_[end].sprite == sprite; ++end) {
            const Triangle3D& t = frame_[end];
            points_.insert(points_.end(), t.points.begin(), t.points.end());
            uvs_.insert(uvs_.end(), t.uvs.begin(), t.uvs.end());
            colors_.insert(colors_.end(), 3, t.color);
            opaque = opaque && t.color.a >= 1;
        }
        // The blend mode belongs to the texture and applies to the whole call, so one translucent
        // triangle turns blending on for its run.
        if (sprite && sprite->texture) {
            // Opaque art at full opacity needs no blending (much cheaper in software).
            SDL_SetTextureBlendMode(sprite->texture->sdl(), opaque && sprite->texture->opaque
                                                                ? SDL_BLENDMODE_NONE
                                                                : SDL_BLENDMODE_BLEND);
        }
        renderer.DrawTriangles(sprite, points_, sprite ? uvs_ : std::vector<Vec2>{}, colors_);
        start = end;
    }
}

} // namespace gild
