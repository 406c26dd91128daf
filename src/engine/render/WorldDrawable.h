#pragma once
// WorldDrawable: anything drawn in the world (sprites, text meshes, 3D views). World
// drawables are drawn before the UI, by sorting order, then in node creation order.

#include "engine/Behaviour.h"

#include <vector>

namespace gild {

class Renderer;

class WorldDrawable : public Behaviour {
public:
    WorldDrawable();
    ~WorldDrawable() override;
    WorldDrawable(const WorldDrawable&) = delete;
    WorldDrawable& operator=(const WorldDrawable&) = delete;

    int sortingOrder = 0;
    virtual void Draw(Renderer& renderer) = 0;

    /// Every world drawable that exists, in no particular order: the world pass reads
    /// this list instead of looking at every behaviour of every node each frame.
    static const std::vector<WorldDrawable*>& All();
};

} // namespace gild
