#pragma once
// MeshRenderer3D: a box or cylinder drawn by the View3D above it, placed by its node.
//
// The node's world position, rotation and scale place the mesh, so a mesh on a node with
// a Rigidbody moves and tumbles with the physics. Faces are shaded flat by the view's
// light; faces turned away from the camera are not drawn unless `twoSided` is set.
//
//     auto* die = dieNode->Add<MeshRenderer3D>();
//     die->mesh = Mesh3D::Box();
//     die->textures = DieBoxTextures(MakeDiceFaces());
//
// A mesh is drawn by the View3D on its node or above it (View3D.h); a mesh with
// no View3D above it is not drawn.

#include "engine/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/view3d/Mesh3D.h"

#include <vector>

namespace gild {

class MeshRenderer3D : public Behaviour {
public:
    /// The shape, in the node's space. Default a 1 x 1 x 1 box.
    Mesh3D mesh = Mesh3D::Box();
    /// The texture of each slot of the mesh (Mesh3D.h: BoxSide, CylinderPart). A slot past
    /// the end of the list takes the last entry, so one sprite covers every face. Empty:
    /// untextured, the faces take the tint alone.
    std::vector<SpriteRef> textures;
    /// Multiplies the textures (and their alpha). Default white.
    Color color = Color::White;
    /// Lower layers are drawn first, under everything of higher layers; within a layer the
    /// faces of all meshes are sorted by depth. Put floors and table tops on a layer below
    /// the things standing on them. Default 0.
    int layer = 0;
    /// Draws the faces turned away from the camera too (the inside of an open cup), lit
    /// as seen from that side. Default false.
    bool twoSided = false;
    /// Throws a shadow on the view's ground plane, when the view has one (View3D.h).
    /// Default true.
    bool castsShadow = true;

    /// The sprite for a slot (the rule above), or nullptr when there are no textures.
    const Sprite* TextureOf(int slot) const;
};

} // namespace gild
