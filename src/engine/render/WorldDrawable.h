#pragma once
// WorldDrawable: anything drawn in the world (sprites, text meshes, 3D views). World
// drawables are drawn before the UI, by sorting order, then in node creation order.

#include "engine/Behaviour.h"

namespace gild {

class Renderer;

class WorldDrawable : public Behaviour {
public:
    int sortingOrder = 0;
    virtual void Draw(Renderer& renderer) = 0;
};

} // namespace gild
