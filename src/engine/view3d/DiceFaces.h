#pragma once
// DiceFaces: the six faces of a die as sprites, drawn in code (no art files): an ivory
// face whose edges darken as if rounded, and round pips, the single pip larger and red.
//
//     const auto faces = MakeDiceFaces();                 // faces[0] shows 1 ... faces[5] 6
//     dieMesh->textures = DieBoxTextures(faces);          // onto Mesh3D::Box's sides
//
// The layout on a box is the one of a die's face markers "D1".."D6": 1 on top (+y),
// 2 facing +x, 3 facing +z, and opposite faces summing to 7 (6 below, 5 facing -x, 4
// facing -z).

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/view3d/Mesh3D.h"

#include <array>
#include <vector>

namespace gild {

struct DiceFacesDef {
    /// Texture size in pixels, each way (16 to 1024). Default 128: about the size a die
    /// face is drawn at; much bigger textures shimmer when drawn small.
    int pixels = 128;
    Color face = Color::Rgb(0xfbf7ee);
    /// The darker rim the face fades to at its edges.
    Color edge = Color::Rgb(0xcfc6b4);
    Color pip = Color::Rgb(0x1a1024);
    /// The colour of the single pip of the 1.
    Color onePip = Color::Rgb(0xc2213a);
};

/// Faces 1 to 6 (index 0 to 5). Needs the renderer (made with the presentation); without
/// one a misuse message is logged and the sprites are null.
std::array<SpriteRef, 6> MakeDiceFaces(const DiceFacesDef& def = {});

/// The faces in the order of Mesh3D::Box's slots (BoxSide), laid out as above.
std::vector<SpriteRef> DieBoxTextures(const std::array<SpriteRef, 6>& faces);

/// The value (1 to 6) a die laid out as above shows on `side`.
int DieValueOn(BoxSide side);

} // namespace gild
