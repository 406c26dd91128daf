#pragma once
// WheelFace: paints the colour wheel's segments in the world, on the wheel's node, so the
// face turns with it. Each segment is a fan of triangles in its colour, darker towards the
// hub, with a thin gold line between segments, and its number near the rim.

#include "casino/WheelLayout.h"
#include "engine/render/WorldDrawable.h"

namespace gild {

class WheelFace : public WorldDrawable {
public:
    WheelLayout layout;
    float radius = 3.4f;      // world units
    float numberSize = 0.42f; // height of the numbers' font, world units

    void Draw(Renderer& renderer) override;

private:
    void DrawNumbers(Renderer& renderer);
};

} // namespace gild
