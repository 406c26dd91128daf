#pragma once
// WheelFace: draws the colour wheel's face in the world, on the wheel's node, so the face
// turns with it: the segments (painted once into a picture at the size they are drawn, see
// WheelPaint, and turned with the wheel) and each segment's number near the rim.

#include "casino/WheelLayout.h"
#include "engine/render/Sprite.h"
#include "engine/render/WorldDrawable.h"

namespace gild {

class WheelFace : public WorldDrawable {
public:
    WheelLayout layout;
    float radius = 3.4f;      // world units
    float numberSize = 0.42f; // height of the numbers' font, world units
    bool numbers = true;      // draws each segment's name near the rim

    void Draw(Renderer& renderer) override;

private:
    void DrawNumbers(Renderer& renderer);
    /// The segments' picture `diameter` output pixels across, painted when first needed and
    /// again only when the wheel is drawn at another size.
    const Texture* Segments(Renderer& renderer, int diameter);

    SpriteRef segments_;
};

} // namespace gild
