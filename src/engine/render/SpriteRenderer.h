#pragma once
// SpriteRenderer: a sprite in the world at its node's position, rotation and scale. The
// sprite's logical size maps to world units at 72 pixels per unit (the default camera),
// so a 144-pixel-wide picture is 2 units wide at scale 1.

#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace gild {

class SpriteRenderer : public WorldDrawable {
public:
    SpriteRef sprite;
    Color color = Color::White;
    bool flipX = false;
    bool flipY = false;
    /// When set (> 0), the sprite is drawn this size in world units instead of its own.
    Vec2 size{0, 0};

    void Draw(Renderer& renderer) override;
};

} // namespace gild
