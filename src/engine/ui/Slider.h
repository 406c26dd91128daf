#pragma once
// Slider: a value between minValue and maxValue set by dragging along the element from
// left to right. `fillRect` (stretched from the left) and `handleRect` follow the value.

#include "engine/ui/Selectable.h"

namespace gild {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Node* fillRect = nullptr;
    Node* handleRect = nullptr;
    Signal<float> onValueChanged;

    float value() const { return value_; }
    /// Sets the value (clamped, rounded for whole numbers); listeners hear of a change.
    void SetValue(float v, bool notify = true);
    /// The value as a fraction of the range, 0..1.
    float normalizedValue() const;

    void OnFrame() override;
    void PointerDown(const PointerEvent& e) override { FollowPointer(e); }
    void PointerDrag(const PointerEvent& e) override { FollowPointer(e); }

private:
    void FollowPointer(const PointerEvent& e);
    void Place();
    float value_ = 0;
};

} // namespace gild
