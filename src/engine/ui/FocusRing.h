#pragma once
// FocusRing: the keyboard's and the gamepad's pointer. Tab (Shift+Tab back), the arrow
// keys, the D-pad and the left stick move a ring over the screen's controls; Enter or
// gamepad A presses the control it marks, as a click would.
//
// The controls it walks are the topmost modal layer's while one is open (a pop-up's), the
// screen's otherwise: the declared `focusOrder` of that layer or of the screen's
// `ScreenKeys`, or else every control a click could reach now (shown, interactable, not
// covered), in reading order (rows top to bottom, each row left to right).
//
//   Tab / Shift+Tab          next / previous in that order, wrapping round
//   arrows, D-pad, stick     the nearest control that way, those in line first (a focused
//                            slider moves instead on Left and Right)
//   Enter, Keypad Enter, A   presses the focused control; with nothing focused these keys
//                            are left to the main action (Navigation.h)
//
// The ring appears with the first of these keys and goes when the pointer is pressed, when
// the control it marks goes away, and when a layer opens or closes over it. It is drawn
// after every canvas, so nothing covers it.

#include "engine/Behaviour.h"
#include "engine/EngineSystem.h"
#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace gild {

class Engine;
class Node;
class UiSystem;

/// On a node: the ring passes over every control at or under it (a house banner: a tap
/// may open it, the keys never land on it).
class FocusSkip : public Behaviour {};

class FocusRing : public EngineSystem, public RenderPass {
public:
    /// Drawn after the canvases (100) and before the immediate GUI (200).
    static constexpr int kDrawOrder = 150;
    /// How far the ring stands outside the control it marks, in canvas pixels.
    static constexpr float kMargin = 10;

    FocusRing(Engine& engine, Renderer& renderer, UiSystem& ui);
    ~FocusRing() override;

    /// The ring of the running game, or nullptr.
    static FocusRing* Current();

    /// The control the ring marks, or nullptr (no ring shown).
    Node* focused() const { return focused_; }
    /// Puts the ring on a control (nullptr takes it away).
    void Focus(Node* control);
    /// The controls the ring walks now, in order.
    std::vector<Node*> Controls() const;

    /// Moves to the next (+1) or previous (-1) control in order, wrapping round. With
    /// nothing focused: the first (or the last). False when there is no control.
    bool Step(int delta);
    /// Moves to the nearest control in a direction (canvas axes: y grows downwards).
    /// With nothing focused: the first control. False when nothing lies that way.
    bool Move(Vec2 direction);
    /// Presses the focused control as a click does. False when nothing is focused.
    bool PressFocused();

    /// Reads this frame's keys (Navigation calls it, before the main action).
    void HandleKeys();

    /// The sprite the ring is drawn with (a 9-slice frame); flat lines when it is missing.
    std::string spritePath = "ui/focus_ring";

    void Draw(Renderer& renderer) override;
    void OnNodeDestroyed(Node& node) override;

private:
    bool Reachable(Node* control) const;
    Node* Scope() const;
    bool StillValid();

    Engine& engine_;
    Renderer& renderer_;
    UiSystem& ui_;
    Node* focused_ = nullptr;
    const void* context_ = nullptr; // the layer the ring was put in (nullptr: the screen)
    SpriteRef sprite_;
};

} // namespace gild
