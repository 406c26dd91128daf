#pragma once
// LineBadge: the badge node of one pay line, as its Marker sees it: the node's image is
// the tinted background and its child "Text" the line number.

#include "engine/Behaviour.h"
#include "engine/render/Color.h"
#include "slotkit/MarkerBadge.h"

namespace gild {
class Image;
class Text;
} // namespace gild

namespace Vexa {

/// A kit colour as the renderer's.
gild::Color ToColor(const Color& c);

class LineBadge : public gild::Behaviour, public MarkerBadge {
public:
    /// Binds the node's image and its "Text" child; either may be missing (logged).
    void Bind();
    void SetImageColor(const Color& color) override;
    void SetText(const std::string& text) override;
    /// The number's colour.
    void SetTextColor(const Color& color);

    gild::Image* image = nullptr;
    gild::Text* text = nullptr;
};

} // namespace Vexa
