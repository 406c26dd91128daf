#pragma once
// UiSystem: lays out every canvas, routes the pointer to the topmost element under it,
// and draws the canvases after the world.
//
// Pointer routing (engine step 5): the topmost visible graphic with raycastTarget under
// the pointer takes it (inside its masks, not in a group that blocks nothing); the event
// goes to the nearest node at or above it with a control or a pointer hook. Inactive or
// non-interactable controls get nothing (they still stop the pointer). When no UI element
// is hit, the world picker (physics colliders) gets a chance.

#include "engine/EngineSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/PointerEvent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gild {

class Engine;
class Graphic;
class Selectable;

class UiSystem : public EngineSystem, public RenderPass {
public:
    UiSystem(Engine& engine, Renderer& renderer);
    ~UiSystem() override;

    static UiSystem* Current();

    /// Finds the world node under a canvas point (set by the physics layer).
    using WorldPicker = std::function<Node*(Vec2 canvasPoint)>;
    void SetWorldPicker(WorldPicker picker) { worldPicker_ = std::move(picker); }

    /// Lays every canvas out now (done before pointer routing and before drawing).
    void LayoutAll();
    /// The graphic the pointer would hit at a canvas point, or nullptr.
    Graphic* Raycast(Vec2 canvasPoint);
    /// The node a press at this point would go to (a control or a pointer handler).
    Node* PointerTargetAt(Vec2 canvasPoint);

    /// What the pointer last pressed and clicked, for scripts that check their clicks land.
    struct PointerRecord {
        uint64_t clicks = 0;      ///< clicks delivered so far
        std::string clickedPath;  ///< the node the last click went to
        std::string pressedPath;  ///< what the last press went to ("" when nothing)
        std::string releasedPath; ///< what was under the last release ("" when nothing)
    };
    const PointerRecord& record() const { return record_; }
    /// Presses a control as a click at its middle does (down, up, click): the keyboard's
    /// and the gamepad's way to press what the focus ring marks.
    void Press(Node* control);

    void DispatchPointer() override;
    void Draw(Renderer& renderer) override;
    /// Forgets a node the pointer was over or pressed on when it goes.
    void OnNodeDestroyed(Node& node) override;

private:
    struct Hit {
        Graphic* graphic;
    };
    void LayoutNode(Node* n, const class RectTransform* parent, const CanvasRect& parentRect,
                    Vec2 parentSize, Vec2 parentScale);
    void Deliver(Node* target, const PointerEvent& e, int phase);
    // The path of the control (or else the bare picture) under a point, "" for none.
    std::string PathUnder(Node* target, Vec2 p);
    std::vector<Node*> Canvases() const;

    Engine& engine_;
    Renderer& renderer_;
    WorldPicker worldPicker_;
    Node* pressed_ = nullptr;
    Node* hovered_ = nullptr;
    PointerRecord record_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    // Built during layout: graphics in draw order with the clip they are seen through.
    struct Drawn {
        Graphic* graphic;
        std::array<float, 4> clip; // left, top, right, bottom
        bool blocks;
    };
    std::vector<Drawn> drawOrder_;
    std::vector<std::array<float, 4>> clipStack_;
};

} // namespace gild
