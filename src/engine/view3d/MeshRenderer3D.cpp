/*
 * Clamps a slot into the texture list: with two textures, slot 5 takes index 1, and negatives take
 * 0.
 */
#include "engine/view3d/MeshRenderer3D.h"

#include <algorithm>

namespace gild {

const Sprite* MeshRenderer3D::TextureOf(int slot) const {
    if (textures.empty()) {
        return nullptr;
    }
    const size_t i = std::min(static_cast<size_t>(std::max(slot, 0)), textures.size() - 1);
    return textures[i].get();
}

} // namespace gild
