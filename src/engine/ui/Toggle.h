#pragma once
// Toggle: an on/off switch. `graphic` (a checkmark, a lit lamp) shows while on. Toggles
// in one ToggleGroup behave as radio buttons: switching one on switches the others off.

#include "engine/ui/Selectable.h"

#include <vector>

namespace gild {

class ToggleGroup;

class Toggle : public Selectable {
public:
    Node* graphic = nullptr;
    Signal<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    /// Sets the state; listeners hear of a change unless `notify` is false.
    void SetIsOn(bool on, bool notify = true);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_; }

    void OnEnable() override { ShowGraphic(); }
    void OnDestroy() override { SetGroup(nullptr); }
    void PointerClick(const PointerEvent&) override;

private:
    void ShowGraphic();
    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public Behaviour {
public:
    /// Whether clicking the one that is on may switch it off.
    bool allowSwitchOff = false;
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    Toggle* ActiveToggle() const;

private:
    friend class Toggle;
    std::vector<Toggle*> toggles_;
};

} // namespace gild
