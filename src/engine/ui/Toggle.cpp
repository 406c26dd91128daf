/*
 * Holds an on/off state, shows a node while it is on and keeps at most one toggle on when a change
 * is made within a group. A toggle enters and leaves its group's list through SetGroup, which also
 * runs with null on destruction so the group keeps no dead pointer.
 */
#include "engine/ui/Toggle.h"

#include "engine/Node.h"

#include <algorithm>

namespace gild {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) {
        std::erase(group_->toggles_, this);
    }
    group_ = group;
    if (group_) {
        group_->toggles_.push_back(this);
        if (isOn_) {
            for (Toggle* t : group_->toggles_) {
                if (t != this && t->isOn_) {
                    t->SetIsOn(false);
                }
            }
        }
    }
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) {
        return;
    }
    isOn_ = on;
    ShowGraphic();
    if (on && group_) {
        for (Toggle* t : group_->toggles_) {
            if (t != this && t->isOn_) {
                // Switching off skips this loop, so the calls do not recurse further. The others'
                // listeners hear of the change before this toggle's own.
                t->SetIsOn(false, notify);
            }
        }
    }
    if (notify) {
        onValueChanged.Invoke(on);
    }
}

void Toggle::PointerClick(const PointerEvent&) {
    if (isOn_ && group_ && !group_->allowSwitchOff) {
        return;
    }
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic() {
    if (graphic) {
        graphic->SetActive(isOn_);
    }
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_) {
        if (t->isOn()) {
            return t;
        }
    }
    return nullptr;
}

} // namespace gild
