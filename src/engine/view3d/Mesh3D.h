#pragma once
// Mesh3D: the shape a MeshRenderer3D draws — flat faces (triangles and quads) in the
// node's space, each with texture coordinates and a texture slot.
//
//     Mesh3D die = Mesh3D::Box();                        // 1 x 1 x 1, six slots
//     Mesh3D cup = Mesh3D::Cylinder(0.8f, 1.6f, 32, false, true); // open at the top
//
// Faces wind counter-clockwise seen from outside (right-handed), which is how the view
// tells front from back. Texture coordinates are 0..1 across a face, y down.

#include "engine/Math.h"

#include <array>
#include <cstdint>
#include <vector>

namespace gild {

/// The texture slots of a box, one per side: the side facing +x, -x, +y, -y, +z, -z.
enum class BoxSide : uint8_t { Right, Left, Top, Bottom, Front, Back };

/// The texture slots of a cylinder.
enum class CylinderPart : uint8_t { Side, Top, Bottom };

struct MeshFace3D {
    /// The corners, counter-clockwise seen from outside; `count` of them are used (3 or 4).
    std::array<Vec3, 4> corners{};
    std::array<Vec2, 4> uvs{};
    uint8_t count = 4;
    /// Which of the mesh's textures covers this face.
    uint8_t slot = 0;
};

class Mesh3D {
public:
    /// A box of `size` centred on the origin. Each side is cut into `subdivisions` x
    /// `subdivisions` quads (1 to 32; more keep big sides sorting right against small
    /// meshes in front of them and their textures less skewed). Side textures are upright
    /// on the four walls; the top one has its upper edge towards -z, the bottom one towards
    /// +z. Slots: BoxSide.
    static Mesh3D Box(Vec3 size = {1, 1, 1}, int subdivisions = 1);
    /// A cylinder standing on the y axis, centred on the origin, with `segments` flat
    /// sides (3 to 256) and, if asked, a cap at the top and the bottom. The side texture
    /// wraps once around (u) from top to bottom (v); the caps map the texture's square
    /// onto the disc. Slots: CylinderPart.
    static Mesh3D Cylinder(float radius = 0.5f, float height = 1, int segments = 24,
                           bool topCap = true, bool bottomCap = true);

    const std::vector<MeshFace3D>& faces() const { return faces_; }
    /// How many texture slots the faces use (6 for a box, 3 for a cylinder).
    int slots() const { return slots_; }

private:
    std::vector<MeshFace3D> faces_;
    int slots_ = 0;
};

} // namespace gild
