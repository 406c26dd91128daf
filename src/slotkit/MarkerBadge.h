#pragma once
// What a line badge on the screen offers to its Marker: a background image that can be
// tinted and a child text named "Text". The slot screen implements it on its badge node.

#include "slotkit/Color.h"

#include <string>

namespace Vexa {

class MarkerBadge {
public:
    virtual ~MarkerBadge() = default;
    /// Tints the badge background.
    virtual void SetImageColor(const Color& color) = 0;
    /// Sets the badge's "Text" child.
    virtual void SetText(const std::string& text) = 0;
};

} // namespace Vexa
