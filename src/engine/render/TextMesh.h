#pragma once
// TextMesh: text in the world, centred on its node (or aligned), turning and scaling with
// it. `characterSize` is the height of a line in world units.

#include "engine/render/Color.h"
#include "engine/render/Fonts.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldDrawable.h"

#include <string>

namespace gild {

class TextMesh : public WorldDrawable {
public:
    std::string text;
    float characterSize = 0.5f;
    FontFace font = FontFace::SansBold;
    Color color = Color::White;
    HAlign alignment = HAlign::Center;
    bool richText = true;

    void Draw(Renderer& renderer) override;
};

} // namespace gild
