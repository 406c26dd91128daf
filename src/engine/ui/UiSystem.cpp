/*
 * Lays out the canvases, flattens their graphics into one draw list, and uses that list for both
 * hit testing and drawing. LayoutAll fills drawOrder_ back to front, storing with each graphic the
 * mask clip it is seen through; Raycast walks the list from its end, Draw towards it.
 * DispatchPointer turns the input state into hover, press, drag, release and click, which Deliver
 * hands to one node. Raycast, PointerTargetAt and Press read the last layout, so a layout has to
 * come before them. The list, hovered_ and pressed_ hold raw pointers, which OnNodeDestroyed drops
 * when their node goes.
 */
#include "engine/ui/UiSystem.h"

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace gild {
namespace {

// The system constructed last. A destructor clears it only if it still points at that system, so
// destroying an older one leaves a newer one current.
UiSystem* gCurrent = nullptr;

// Edges (left, top, right, bottom), not a size. It doubles as the "unclipped" value: CoversCanvas
// and Draw compare clips with it exactly.
constexpr std::array<float, 4> kWholeCanvas{0, 0, Renderer::kCanvasWidth, Renderer::kCanvasHeight};

// Rectangles that do not meet give a right edge below the left one (or bottom above top):
// {0,0,100,100} with {200,0,300,100} gives {200,0,100,100}. Inside is then false for every point,
// so nothing under such a clip can be hit.
std::array<float, 4> Intersect(const std::array<float, 4>& a, const std::array<float, 4>& b) {
    return {std::max(a[0], b[0]), std::max(a[1], b[1]), std::min(a[2], b[2]), std::min(a[3], b[3])};
}

bool Inside(const std::array<float, 4>& c, Vec2 p) {
    return p.x >= c[0] && p.x <= c[2] && p.y >= c[1] && p.y <= c[3];
}

// The node a pointer event on `n` goes to: the nearest with a control or a pointer hook.
Node* HandlerOf(Node* n) {
    // A Selectable ends the search even when it is not interactable, so a greyed-out button does
    // not pass its press on to a parent; Deliver does the filtering later.
    for (; n; n = n->parent()) {
        for (const auto& b : n->behaviours()) {
            if (dynamic_cast<Selectable*>(b.get()) || b->handlesPointer()) {
                return n;
            }
        }
    }
    return nullptr;
}

} // namespace

UiSystem::UiSystem(Engine& engine, Renderer& renderer) : engine_(engine), renderer_(renderer) {
    gCurrent = this;
    renderer_.AddPass(this, 100);
}

UiSystem::~UiSystem() {
    renderer_.RemovePass(this);
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

UiSystem* UiSystem::Current() {
    return gCurrent;
}

std::vector<Node*> UiSystem::Canvases() const {
    std::vector<std::pair<int, Node*>> found;
    for (const auto& n : engine_.nodes()) {
        if (!n->parent() && n->activeInHierarchy()) {
            if (const auto* c = n->Get<Canvas>()) {
                found.push_back({c->sortingOrder, n.get()});
            }
        }
    }
    // Stable, so canvases with equal sortingOrder keep the order of the engine's node list and do
    // not swap from one layout to the next.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Node*> out;
    for (auto& f : found) {
        out.push_back(f.second);
    }
    return out;
}

void UiSystem::LayoutAll() {
    drawOrder_.clear();
    clipStack_.assign(1, kWholeCanvas);
    const CanvasRect screen{{Renderer::kCanvasWidth / 2, Renderer::kCanvasHeight / 2},
                            {Renderer::kCanvasWidth, Renderer::kCanvasHeight},
                            {0.5f, 0.5f},
                            0};
    for (Node* canvas : Canvases()) {
        RectTransform* r = UiRect(canvas);
        // A root canvas is pinned to the whole screen on each layout, so values set elsewhere on
        // its anchors, size, pivot or position do not last.
        r->anchorMin = {0.5f, 0.5f};
        r->anchorMax = {0.5f, 0.5f};
        r->sizeDelta = screen.size;
        r->pivot = {0.5f, 0.5f};
        canvas->localPosition = {0, 0, 0};
        LayoutNode(canvas, nullptr, screen, screen.size, {1, 1});
    }
}

void UiSystem::LayoutNode(Node* n, const RectTransform* parent, const CanvasRect& parentRect,
                          Vec2 parentSize, Vec2 parentScale) {
    if (!n->activeInHierarchy()) {
        return;
    }
    RectTransform* r = UiRect(n);
    // The node's own rectangle has to be laid out before the children below, which are placed from
    // its canvasRect, size and scale.
    r->Layout(parent, parentRect, parentSize, parentScale);
    bool blocks = true;
    // One group with blocksRaycasts off, on the node or any ancestor, is enough; a group nested
    // inside it cannot turn blocking back on.
    for (const Node* p = n; p; p = p->parent()) {
        if (const auto* g = p->Get<CanvasGroup>(); g && !g->blocksRaycasts) {
            blocks = false;
            break;
        }
    }
    const Mask* mask = n->Get<Mask>();
    for (const auto& b : n->behaviours()) {
        if (auto* g = dynamic_cast<Graphic*>(b.get()); g && g->isActiveAndEnabled()) {
            // A hidden mask graphic stays out of the list altogether, so it neither draws nor
            // takes the pointer, while the mask still clips the children.
            if (!mask || mask->showMaskGraphic) {
                drawOrder_.push_back({g, clipStack_.back(), blocks});
            }
        }
    }
    if (mask) {
        // Pushed after the node's own graphics were listed, so a mask clips its descendants but
        // not itself. Bounds gives left, top, width, height and is turned into edges here;
        // intersecting with the top of the stack makes nested masks narrow each other.
        const auto bounds = r->canvasRect().Bounds();
        clipStack_.push_back(
            Intersect(clipStack_.back(),
                      {bounds[0], bounds[1], bounds[0] + bounds[2], bounds[1] + bounds[3]}));
    }
    const auto kids = n->children();
    for (Node* c : kids) {
        LayoutNode(c, r, r->canvasRect(), r->size(), r->canvasScale());
    }
    if (mask) {
        clipStack_.pop_back();
    }
}

Graphic* UiSystem::Raycast(Vec2 p) {
    for (auto it = drawOrder_.rbegin(); it != drawOrder_.rend(); ++it) {
        Graphic* g = it->graphic;
        // Activity is checked again because a graphic may have been switched off since the layout
        // that listed it.
        if (!g->raycastTarget || !it->blocks || !g->isActiveAndEnabled() || !Inside(it->clip, p)) {
            continue;
        }
        if (g->HitTest(*UiRect(&g->node()), p)) {
            return g;
        }
    }
    return nullptr;
}

Node* UiSystem::PointerTargetAt(Vec2 p) {
    // A graphic that was hit settles the matter even if HandlerOf finds no handler for it: the
    // result is then null and the world picker is not asked.
    if (Graphic* g = Raycast(p)) {
        return HandlerOf(&g->node());
    }
    if (worldPicker_ && p.x >= 0 && p.y >= 0 && p.x <= Renderer::kCanvasWidth &&
        p.y <= Renderer::kCanvasHeight) {
        return HandlerOf(worldPicker_(p));
    }
    return nullptr;
}

void UiSystem::Deliver(Node* target, const PointerEvent& e, int phase) {
    if (!target || !target->activeInHierarchy()) {
        return;
    }
    // The loop runs over a copy of the list, so a hook that adds a behaviour to this node does not
    // disturb it; the new one misses this event.
    std::vector<Behaviour*> list;
    for (const auto& b : target->behaviours()) {
        list.push_back(b.get());
    }
    for (Behaviour* b : list) {
        if (!b->isActiveAndEnabled()) {
            continue;
        }
        if (auto* s = dynamic_cast<Selectable*>(b)) {
            // This skips the control's own pointer hooks below as well, but other behaviours on
            // the node still get the event.
            if (!s->IsInteractable()) {
                continue;
            }
            // Phases: 0 down, 1 drag, 2 up, anything else click. A Selectable that also handles
            // the pointer gets both its own call and the hook.
            switch (phase) {
            case 0:
                s->PointerDown(e);
                break;
            case 1:
                s->PointerDrag(e);
                break;
            case 2:
                s->PointerUp(e);
                break;
            default:
                s->PointerClick(e);
                break;
            }
        }
        if (b->handlesPointer()) {
            switch (phase) {
            case 0:
                b->OnPointerDown(e);
                break;
            case 1:
                b->OnPointerDrag(e);
                break;
            case 2:
                b->OnPointerUp(e);
                break;
            default:
                b->OnPointerClick(e);
                break;
            }
        }
    }
}

void UiSystem::Press(Node* control) {
    if (!control || !control->activeInHierarchy()) {
        return;
    }
    // Bounds of left 100, top 40, width 200, height 60 give the middle {200, 70}.
    const auto b = UiRect(control)->canvasRect().Bounds();
    PointerEvent e;
    e.position = {b[0] + b[2] / 2, b[1] + b[3] / 2};
    e.pressPosition = e.position;
    e.target = control;
    // Deliver checks activity each time, so a control that deactivates its node on the down gets
    // neither up nor click. The hover state, pressed_ and record_ are left alone.
    Deliver(control, e, 0);
    Deliver(control, e, 2);
    Deliver(control, e, 3);
}

void UiSystem::OnNodeDestroyed(Node& node) {
    if (hovered_ == &node) {
        hovered_ = nullptr;
    }
    if (pressed_ == &node) {
        pressed_ = nullptr;
    }
    // The draw list is rebuilt every layout; drop what it holds of this node until then.
    std::erase_if(drawOrder_, [&node](const Drawn& d) { return &d.graphic->node() == &node; });
}

std::string UiSystem::PathUnder(Node* target, Vec2 p) {
    if (target) {
        return target->Path();
    }
    // A picture with no control (a pop-up's backdrop) stops the pointer all the same.
    Graphic* hit = Raycast(p);
    return hit ? hit->node().Path() : std::string{};
}

void UiSystem::DispatchPointer() {
    // Hits are tested against rectangles laid out now, not those of the last drawn frame.
    LayoutAll();
    const Vec2 p = Input::PointerPosition();
    PointerEvent e;
    e.position = p;
    e.delta = p - lastPosition_;
    e.pressPosition = pressPosition_;
    lastPosition_ = p;

    Node* under = PointerTargetAt(p);
    if (under != hovered_) {
        // The old node loses its mark before the new one gains it. Either may be null, or a node
        // with a pointer hook and no Selectable.
        if (hovered_) {
            if (auto* s = hovered_->Get<Selectable>()) {
                s->hovered = false;
            }
        }
        hovered_ = under;
        if (hovered_) {
            if (auto* s = hovered_->Get<Selectable>()) {
                s->hovered = true;
            }
        }
    }
    if (Input::PointerDown()) {
        // The event was filled with the previous press position above, so both the stored value
        // and the event's copy are replaced.
        pressPosition_ = p;
        e.pressPosition = p;
        pressed_ = under;
        record_.pressedPath = PathUnder(under, p);
        // A press anywhere but the focused field ends its edit.
        if (InputField* f = InputField::focusedField(); f && (!under || under != &f->node())) {
            f->Unfocus();
        }
        if (pressed_) {
            if (auto* s = pressed_->Get<Selectable>(); s && s->IsInteractable()) {
                s->pressed = true;
            }
            e.target = pressed_;
            Deliver(pressed_, e, 0);
        }
    } else if (Input::PointerHeld() && pressed_ && e.delta.Length() > 0) {
        // Drags go to the node that was pressed, even after the pointer has left it, and not while
        // the pointer rests.
        e.target = pressed_;
        Deliver(pressed_, e, 1);
    }
    // Tested apart from the press above, so a press and release seen in the same call are both
    // handled. The path is recorded even when no node was pressed.
    if (Input::PointerUp()) {
        record_.releasedPath = PathUnder(under, p);
    }
    if (Input::PointerUp() && pressed_) {
        Node* target = pressed_;
        pressed_ = nullptr;
        if (auto* s = target->Get<Selectable>()) {
            s->pressed = false;
        }
        e.target = target;
        Deliver(target, e, 2);
        // The up goes to the pressed node wherever the pointer is; a click needs the release over
        // that same node. Pressing a button and sliding off before letting go gives down and up
        // but no click.
        if (under == target) {
            ++record_.clicks;
            record_.clickedPath = target->Path();
            Deliver(target, e, 3);
        }
    }
}

namespace {

// Nested groups multiply: 0.5 inside 0.5 gives 0.25.
float GroupAlpha(const Graphic& g) {
    float alpha = 1;
    for (const Node* p = &g.node(); p; p = p->parent()) {
        if (const auto* cg = p->Get<CanvasGroup>()) {
            alpha *= cg->alpha;
        }
    }
    return alpha;
}

// True when the graphic hides the whole canvas: an unturned, unclipped plain image of an
// opaque picture (or a flat opaque colour) at full opacity over every pixel of it.
bool CoversCanvas(const Graphic& g, const std::array<float, 4>& clip) {
    const auto* image = dynamic_cast<const Image*>(&g);
    if (!image || clip != kWholeCanvas || image->type != Image::Type::Simple ||
        image->preserveAspect || !g.isActiveAndEnabled()) {
        return false;
    }
    // No sprite means a flat colour and passes; a sprite without a texture, or with one not marked
    // opaque, might let something show through.
    if (image->sprite && (!image->sprite->texture || !image->sprite->texture->opaque)) {
        return false;
    }
    if ((g.color * g.stateTint).a < 1.0f || GroupAlpha(g) < 1.0f) {
        return false;
    }
    const CanvasRect r = UiRect(&g.node())->canvasRect();
    // The bounds of a turned picture can reach the canvas corners while the picture itself does
    // not.
    if (r.angle != 0) {
        return false;
    }
    const auto b = r.Bounds(); // left, top, width, height
    return b[0] <= 0 && b[1] <= 0 && b[0] + b[2] >= Renderer::kCanvasWidth &&
           b[1] + b[3] >= Renderer::kCanvasHeight;
}

} // namespace

void UiSystem::Draw(Renderer& r) {
    LayoutAll();
    // What lies under a graphic that hides the whole canvas (a full-screen picture over
    // the menu) is not drawn.
    size_t first = 0;
    // Searching from the top finds the uppermost covering graphic, which lets the most be skipped.
    // With none, first stays 0 and the whole list is drawn.
    for (size_t i = drawOrder_.size(); i-- > 0;) {
        if (CoversCanvas(*drawOrder_[i].graphic, drawOrder_[i].clip)) {
            first = i;
            break;
        }
    }
    for (size_t i = first; i < drawOrder_.size(); ++i) {
        const Drawn& d = drawOrder_[i];
        Graphic* g = d.graphic;
        if (!g->isActiveAndEnabled()) {
            continue;
        }
        const float alpha = GroupAlpha(*g);
        if (alpha <= 0) {
            continue;
        }
        const bool clipped = d.clip != kWholeCanvas;
        if (clipped) {
            // Edges become left, top, width, height: {100, 50, 300, 200} is pushed as 100, 50,
            // 200, 150.
            r.PushClip(d.clip[0], d.clip[1], d.clip[2] - d.clip[0], d.clip[3] - d.clip[1]);
        }
        // Group alpha goes into the tint, so both colours in the context carry it: the graphic's
        // colour times the tint, and the tint alone.
        Color tint = g->stateTint;
        tint.a *= alpha;
        UiDrawContext ctx{r, *UiRect(&g->node()), g->color * tint, tint};
        g->Draw(ctx);
        if (clipped) {
            r.PopClip();
        }
    }
}

} // namespace gild
