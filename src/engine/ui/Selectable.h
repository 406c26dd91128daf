#pragma once
// Selectable: the base of every control. A control that is not interactable (or sits
// in a CanvasGroup that is not) shows its disabled tint and gets no pointer events.

#include "engine/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace gild {

class Selectable : public Behaviour {
public:
    bool interactable = true;
    /// The graphic tinted by the control's state (its own node's graphic by default).
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::White;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.8f};

    /// Interactable, and no CanvasGroup above says otherwise.
    bool IsInteractable() const;

    // Set by the UI system as the pointer moves.
    bool hovered = false;
    bool pressed = false;

    void OnFrame() override;

    /// Called by the UI system (pointer routing), in this order for a click.
    virtual void PointerDown(const PointerEvent&) {}
    virtual void PointerDrag(const PointerEvent&) {}
    virtual void PointerUp(const PointerEvent&) {}
    virtual void PointerClick(const PointerEvent&) {}
};

/// Button: `onClick` runs when the pointer goes down and comes up on it.
class Button : public Selectable {
public:
    Signal<> onClick;
    void PointerClick(const PointerEvent&) override { onClick.Invoke(); }
};

} // namespace gild
