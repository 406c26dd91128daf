#pragma once
// WorldPass: draws every world drawable (sprites, text meshes, 3D views) before the UI.

#include "engine/render/Renderer.h"

#include <vector>

namespace gild {

class Engine;
class WorldDrawable;

class WorldPass : public RenderPass {
public:
    WorldPass(Engine& engine, Renderer& renderer);
    ~WorldPass() override;
    void Draw(Renderer& renderer) override;

private:
    Engine& engine_;
    Renderer& renderer_;
    std::vector<WorldDrawable*> list_; // this frame's, kept to reuse its memory
};

} // namespace gild
