/*
 * Keeps a value within a range and moves the fill and handle to match. Pointer presses and drags
 * go through SetValue, which limits the value, places the parts and then tells listeners.
 */
#include "engine/ui/Slider.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace gild {

void Slider::SetValue(float v, bool notify) {
    if (std::isnan(v)) {
        return;
    }
    // Sorting the limits first keeps std::clamp valid when minValue is larger than maxValue, which
    // makes a slider that runs backwards.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) {
        v = std::round(v);
    }
    if (v == value_) {
        return;
    }
    value_ = v;
    Place();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.0f : (value_ - minValue) / (maxValue - minValue);
}

void Slider::OnFrame() {
    Selectable::OnFrame();
    // Repeated every frame because the limits and the two nodes are public and can change without
    // SetValue.
    Place();
}

void Slider::FollowPointer(const PointerEvent& e) {
    RectTransform* r = UiRect(&node());
    const Vec2 f = r->canvasRect().FractionOf(e.position);
    SetValue(minValue + std::clamp(f.x, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::Place() {
    const float t = normalizedValue();
    if (fillRect) {
        RectTransform* f = UiRect(fillRect);
        f->anchorMin = {0, 0};
        f->anchorMax = {t, 1};
        f->sizeDelta = {0, 0};
        fillRect->localPosition = {0, 0, 0};
    }
    if (handleRect) {
        RectTransform* h = UiRect(handleRect);
        h->anchorMin = {t, 0.5f};
        h->anchorMax = {t, 0.5f};
        handleRect->localPosition = {0, 0, 0};
    }
}

} // namespace gild
