#pragma once
// Image: a picture in the UI, drawn simple (stretched over the rect), sliced (9-slice
// borders keep their size), or filled (only `fillAmount` of it shows: horizontally,
// vertically, or as a radial wipe around the centre).

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace gild {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    SpriteRef sprite; // null: a flat rectangle in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 starts at the bottom, 1 left, 2 top, 3 right.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false; // simple images keep the sprite's proportions

    /// How much shows, 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    /// Sizes the element to the sprite's own size.
    void SetNativeSize();

    void Draw(UiDrawContext& ctx) override;

private:
    void DrawFilled(UiDrawContext& ctx, const CanvasRect& r);
    float fillAmount_ = 1;
};

} // namespace gild
