#pragma once
// Navigation: what the keyboard (and the gamepad) do on every screen, decided in one place.
//
// A screen declares its keys with a `ScreenKeys` on any node of its scene; every pop-up,
// dialog or full-screen ad that stands over the screen carries a `BackLayer` on its root
// node. The navigation system then handles, once per press and before any OnFrame:
//
//   Escape (back)      the topmost open layer's `close`; with no layer open, the screen's
//                      `back` (what its back or home button does).
//   Space, Enter       the topmost modal layer's `mainAction` (its OK, Collect, Claim);
//   (main action)      with no modal layer open, the screen's `mainAction` (spin, roll, ...).
//   Tab, arrows        move the focus ring (FocusRing.h); Enter presses what it marks.
//
// A gamepad does the same: B is Escape, A is Enter, Start the main action, the D-pad and
// the left stick the arrows.
//
// A key the system used is consumed: `Input::GetKeyDown(name)` reads false for the rest of
// the frame, so one press never acts twice (closing a dialog and, beneath it, opening the
// quit prompt). Keys nobody declared stay untouched for the scripts that read them
// themselves. While a text field has the keyboard, Space and Enter belong to the field.

#include "engine/Behaviour.h"
#include "engine/EngineSystem.h"

#include <functional>
#include <string_view>
#include <vector>

namespace gild {

class Engine;
class Node;

/// What the keys do on one screen. One per scene; when several are enabled, the one
/// enabled last speaks for the screen.
class ScreenKeys : public Behaviour {
public:
    /// Space, Enter (when no control holds the focus ring), gamepad A or Start: the
    /// screen's main action (spin, roll, flip, jump, collect...). Empty: none.
    std::function<void()> mainAction;
    /// Escape or gamepad B with no layer open: what the screen's back or home button does.
    /// Empty: the key is left to whoever reads it.
    std::function<void()> back;
    /// The controls the focus ring walks (Tab, arrows, D-pad), in this order. Empty: every
    /// visible interactable control, in reading order.
    std::vector<Node*> focusOrder;
    /// The screen's play reads the arrow keys itself (a runner jumps on Up): they do not
    /// move the focus ring here (Tab, the D-pad and the stick still do).
    bool arrowsForPlay = false;

    void OnEnable() final;
    void OnDisable() final;
};

/// A layer over the screen: a pop-up, a dialog, a full-screen ad. It is open while its
/// behaviour is enabled and its node active in the hierarchy; the layer opened last is the
/// topmost.
class BackLayer : public Behaviour {
public:
    /// What Escape / gamepad B does while this is the topmost layer (normally: close it).
    /// Empty: the key is swallowed (an ad whose close button has not shown yet).
    std::function<void()> close;
    /// While a modal layer is open, the screen's main action and the layers below it get
    /// no key. A layer that is not modal (a toast) lets the main action through.
    bool modal = true;
    /// The controls the focus ring walks while this is the topmost layer. Empty: the
    /// layer's visible interactable controls, in reading order.
    std::vector<Node*> focusOrder;
    /// What Space / Enter does while this is the topmost modal layer (its OK, Collect).
    /// Empty: the keys are swallowed by a modal layer.
    std::function<void()> mainAction;

    void OnEnable() final;
    void OnDisable() final;
};

/// The navigation system. `Presentation` plugs it in right after the pointer routing.
class Navigation : public EngineSystem {
public:
    /// The key names it answers (as SDL names them).
    static constexpr std::string_view kBackKey = "Escape";
    static constexpr std::string_view kMainKeys[] = {"Space", "Return", "Keypad Enter"};
    /// The gamepad's: B is back; A (when the focus ring marks nothing) and Start are the
    /// main action.
    static constexpr std::string_view kPadBackKey = "Pad B";
    static constexpr std::string_view kPadMainKeys[] = {"Pad A", "Pad Start"};

    explicit Navigation(Engine& engine);
    ~Navigation() override;

    /// The navigation of the running game, or nullptr.
    static Navigation* Current();

    /// Open layers, bottom first (the last is the topmost).
    static const std::vector<BackLayer*>& OpenLayers();
    /// The topmost open layer, or nullptr.
    static BackLayer* TopLayer();
    /// Any layer open.
    static bool AnyLayerOpen() { return TopLayer() != nullptr; }
    /// A modal layer open.
    static bool ModalOpen();
    /// The screen's keys, or nullptr when the screen declared none.
    static ScreenKeys* Screen();

    /// The back key's meaning now (also called for gamepad B). True when a layer or the
    /// screen took it (it was acted on or swallowed).
    static bool Back();
    /// The main action's meaning now (also called for gamepad A or Start). True when taken.
    static bool MainAction();

    void DispatchPointer() override;

private:
    Engine& engine_;
};

} // namespace gild
