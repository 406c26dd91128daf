/*
 * Keeps one focused control and moves that focus with keys, the pad or the stick. HandleKeys turns
 * the frame's input into Step, Move, a slider change or a press; Step and Move pick from
 * Controls(), which is rebuilt on each call, so the ring follows what is shown at that moment.
 * Focus stores the control together with the modal layer open at the time, and a later mismatch
 * between that layer and the current one makes the ring stale. Draw runs as a render pass and only
 * reads this state.
 */
#include "engine/ui/FocusRing.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Navigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace gild {
namespace {

FocusRing* gCurrent = nullptr;

struct Placed {
    Node* node;
    float left, top, width, height;
    Vec2 centre() const { return {left + width / 2, top + height / 2}; }
};

Placed PlaceOf(Node* n) {
    const auto b = UiRect(n)->canvasRect().Bounds();
    return {n, b[0], b[1], b[2], b[3]};
}

// A node counts as under itself, since the walk starts at n.
bool IsUnder(const Node* n, const Node* ancestor) {
    for (; n; n = n->parent()) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

// Rows top to bottom, each row left to right. Two controls share a row when their middles
// are closer than half the shorter one's height.
void SortReadingOrder(std::vector<Placed>& items) {
    // Sorting by middle first makes each row's controls neighbours, which the single grouping pass
    // below relies on.
    std::stable_sort(items.begin(), items.end(),
                     [](const Placed& a, const Placed& b) { return a.centre().y < b.centre().y; });
    std::vector<std::vector<Placed>> rows;
    for (const Placed& p : items) {
        if (!rows.empty()) {
            // Compared with the row's first control, not its latest, so a staircase of controls
            // cannot stretch one row further and further down.
            const Placed& first = rows.back().front();
            // Heights 40 and 60 give a tolerance of 20: middles at 100 and 115 share a row, while
            // one at 125 starts a new one. The floor of 4 keeps very thin controls from splitting
            // over tiny offsets.
            const float tolerance = std::max(4.0f, std::min(first.height, p.height) / 2);
            if (p.centre().y - first.centre().y < tolerance) {
                rows.back().push_back(p);
                continue;
            }
        }
        rows.push_back({p});
    }
    items.clear();
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [](const Placed& a, const Placed& b) { return a.left < b.left; });
        items.insert(items.end(), row.begin(), row.end());
    }
}

bool AnyKeyDown(std::initializer_list<std::string_view> keys) {
    return std::any_of(keys.begin(), keys.end(),
                       [](std::string_view k) { return Input::GetKeyDown(k); });
}

void ConsumeAll(Input& input, std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys) {
        input.ConsumeKey(k);
    }
}

} // namespace

FocusRing::FocusRing(Engine& engine, Renderer& renderer, UiSystem& ui)
    : engine_(engine), renderer_(renderer), ui_(ui) {
    gCurrent = this;
    renderer_.AddPass(this, kDrawOrder);
}

FocusRing::~FocusRing() {
    renderer_.RemovePass(this);
    // A ring constructed later may have taken over as the current one; it must not be cleared by
    // this one's end.
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

FocusRing* FocusRing::Current() {
    return gCurrent;
}

// Searches from the last opened layer back and passes over those that are not modal. Null means
// the screen itself is in charge.
Node* FocusRing::Scope() const {
    const auto& layers = Navigation::OpenLayers();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        if ((*it)->modal) {
            return &(*it)->node();
        }
    }
    return nullptr;
}

// Decides whether the ring may stand on n. The component and ancestor checks come first, and the
// pointer hit test runs only for controls that passed them.
bool FocusRing::Reachable(Node* n) const {
    if (!n || !n->activeInHierarchy()) {
        return false;
    }
    const Selectable* s = n->Get<Selectable>();
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable()) {
        return false;
    }
    for (const Node* p = n; p; p = p->parent()) {
        if (p->Get<FocusSkip>()) {
            return false;
        }
    }
    const Placed p = PlaceOf(n);
    const Vec2 c = p.centre();
    // The middle must lie on the canvas, so a control scrolled more than halfway off is refused
    // even though part of it shows.
    if (p.width < 1 || p.height < 1 || c.x < 0 || c.y < 0 || c.x > Renderer::kCanvasWidth ||
        c.y > Renderer::kCanvasHeight) {
        return false;
    }
    // A click at its middle must reach it: not covered by a pop-up or a dimmer.
    return ui_.PointerTargetAt(c) == n;
}

std::vector<Node*> FocusRing::Controls() const {
    Node* scope = Scope();
    const std::vector<Node*>* declared = nullptr;
    if (scope) {
        declared = &scope->Get<BackLayer>()->focusOrder;
    } else if (ScreenKeys* screen = Navigation::Screen()) {
        declared = &screen->focusOrder;
    }
    std::vector<Node*> out;
    // An empty declared order means a search of the scene. A declared order whose controls are all
    // unreachable gives an empty list instead, with no search.
    if (declared && !declared->empty()) {
        for (Node* n : *declared) {
            if (Reachable(n)) {
                out.push_back(n);
            }
        }
        return out;
    }
    std::vector<Placed> found;
    for (const auto& owned : engine_.nodes()) {
        Node* n = owned.get();
        // The cheap tests stand first; Reachable, with its hit test, runs last.
        if ((!scope || IsUnder(n, scope)) && n->Get<RectTransform>() && Reachable(n)) {
            found.push_back(PlaceOf(n));
        }
    }
    SortReadingOrder(found);
    for (const Placed& p : found) {
        out.push_back(p.node);
    }
    return out;
}

// Does not check that the control is reachable; StillValid drops an unsuitable one when keys are
// next handled. The layer is recorded here so that opening or closing a modal one can be noticed.
void FocusRing::Focus(Node* control) {
    focused_ = control;
    context_ = Scope();
}

bool FocusRing::Step(int delta) {
    const std::vector<Node*> controls = Controls();
    if (controls.empty()) {
        return false;
    }
    const auto at = std::find(controls.begin(), controls.end(), focused_);
    const int count = static_cast<int>(controls.size());
    int index = 0;
    if (at == controls.end()) {
        index = delta > 0 ? 0 : count - 1;
    } else {
        // The remainder of a negative number is negative in C++, hence the added count: with 4
        // controls, stepping -1 from index 0 gives (-1 + 4) % 4 = 3.
        index = ((static_cast<int>(at - controls.begin()) + delta) % count + count) % count;
    }
    Focus(controls[static_cast<size_t>(index)]);
    return true;
}

bool FocusRing::Move(Vec2 direction) {
    const std::vector<Node*> controls = Controls();
    if (controls.empty()) {
        return false;
    }
    // With no mark to measure from, the first press only shows the ring.
    if (std::find(controls.begin(), controls.end(), focused_) == controls.end()) {
        Focus(controls.front());
        return true;
    }
    const Placed from = PlaceOf(focused_);
    // Controls in line (their extent across the way overlaps the marked one's: the same row
    // going left or right, the same column going up or down) come first, the nearest of
    // them; only when none lies that way, the nearest other, a sideways offset counting
    // double.
    auto across = [&direction](const Placed& p) {
        // The extent at right angles to the movement: top and bottom when going sideways, left and
        // right when going up or down.
        return direction.x != 0 ? std::array<float, 2>{p.top, p.top + p.height}
                                : std::array<float, 2>{p.left, p.left + p.width};
    };
    const auto mine = across(from);
    Node* best = nullptr;
    bool bestInLine = false;
    float bestScore = 0;
    for (Node* n : controls) {
        if (n == focused_) {
            continue;
        }
        const Placed to = PlaceOf(n);
        const Vec2 d = to.centre() - from.centre();
        const float ahead = d.x * direction.x + d.y * direction.y;
        // Leaves out controls behind the marked one or level with it, so a move always makes
        // progress in the asked direction.
        if (ahead < 1) {
            continue;
        }
        const float aside = std::abs(d.x * direction.y - d.y * direction.x);
        const auto theirs = across(to);
        // The comparisons are strict: extents that merely touch at an edge are not in line.
        const bool inLine = theirs[0] < mine[1] && mine[0] < theirs[1];
        const float score = inLine ? ahead + aside : ahead + 2 * aside;
        // Being in line outranks any score. A control in line, 200 ahead and 10 aside (210), beats
        // one out of line, 50 ahead and 60 aside (50 + 120 = 170). Equal scores keep the earlier
        // one in Controls() order.
        if (!best || (inLine && !bestInLine) || (inLine == bestInLine && score < bestScore)) {
            best = n;
            bestInLine = inLine;
            bestScore = score;
        }
    }
    if (!best) {
        return false;
    }
    Focus(best);
    return true;
}

bool FocusRing::PressFocused() {
    // Checked again at the moment of the press, as a pop-up may have covered the control since it
    // was focused.
    if (!StillValid()) {
        return false;
    }
    ui_.Press(focused_);
    return true;
}

// Has a side effect: a stale focus is cleared, not just reported.
bool FocusRing::StillValid() {
    if (focused_ && (context_ != Scope() || !Reachable(focused_))) {
        focused_ = nullptr;
    }
    return focused_ != nullptr;
}

void FocusRing::HandleKeys() {
    Input* input = Input::Current();
    if (!input) {
        return;
    }
    if (Input::PointerDown()) {
        focused_ = nullptr;
    }
    // Must come before any key is read, so that keys act on a control that can still be used. The
    // result is not needed, only the clearing.
    StillValid();
    if (input->textEntry()) {
        return; // the field has the keyboard; Escape still leaves it (Navigation)
    }
    const bool shift = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
    if (Input::GetKeyDown("Tab")) {
        // Tab is consumed only when the ring moved; with no controls it is left for other readers.
        if (Step(shift ? -1 : 1)) {
            input->ConsumeKey("Tab");
        }
    }
    ScreenKeys* screen = Navigation::Screen();
    // An open modal layer takes the arrows back for the ring, even over a screen that plays with
    // them.
    const bool arrowsForPlay = !Scope() && screen && screen->arrowsForPlay;
    struct Way {
        std::initializer_list<std::string_view> keys;
        Vec2 direction;
    };
    // The order within each list matters: the loop reads the first name as the keyboard arrow and
    // the next two as the pad and stick.
    static const std::array<Way, 4> kWays{{
        {{"Left", "Pad Left", "Stick Left"}, {-1, 0}},
        {{"Right", "Pad Right", "Stick Right"}, {1, 0}},
        {{"Up", "Pad Up", "Stick Up"}, {0, -1}},
        {{"Down", "Pad Down", "Stick Down"}, {0, 1}},
    }};
    for (const Way& way : kWays) {
        // A screen that plays with the arrow keys keeps them; the pad still moves the ring.
        const bool arrowDown = !arrowsForPlay && Input::GetKeyDown(*way.keys.begin());
        const bool padDown =
            Input::GetKeyDown(way.keys.begin()[1]) || Input::GetKeyDown(way.keys.begin()[2]);
        if (!arrowDown && !padDown) {
            continue;
        }
        // Read afresh for each direction, since an earlier one in the same frame may have moved
        // the ring.
        Slider* slider = focused_ ? focused_->Get<Slider>() : nullptr;
        bool used = false;
        if (slider && way.direction.y == 0) {
            // Whole-number sliders move by 1, others by a tenth of their range: 0 to 5 moves by
            // 0.5. The key counts as used whatever value results, so Left and Right do not leave a
            // slider.
            const float step =
                slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10;
            slider->SetValue(slider->value() + step * way.direction.x);
            used = true;
        } else {
            used = Move(way.direction);
        }
        if (used) {
            ConsumeAll(*input, way.keys);
        }
    }
    if (focused_ && AnyKeyDown({"Return", "Keypad Enter", "Pad A"})) {
        // Consumed before the press, so that code the press sets off does not find the same key
        // still waiting.
        ConsumeAll(*input, {"Return", "Keypad Enter", "Pad A"});
        PressFocused();
    }
}

void FocusRing::OnNodeDestroyed(Node& node) {
    // Without this, focused_ would point at a freed node. context_ needs no such care, as it is
    // only compared and never followed.
    if (focused_ == &node) {
        focused_ = nullptr;
    }
}

void FocusRing::Draw(Renderer& r) {
    // Lighter than StillValid: it skips the hit test and changes nothing, so a stale ring is
    // merely not drawn.
    if (!focused_ || !focused_->activeInHierarchy() || context_ != Scope()) {
        return;
    }
    const Placed p = PlaceOf(focused_);
    CanvasRect rect;
    // The margin is added on both sides: a 120 x 40 control gets a 140 x 60 ring.
    rect.size = {p.width + 2 * kMargin, p.height + 2 * kMargin};
    rect.position = p.centre();
    rect.pivot = {0.5f, 0.5f};
    // A slow breath, so the eye finds it; game time, so pictures of it are repeatable.
    const float breath = 0.9f + 0.1f * std::cos(static_cast<float>(Time::Now()) * 4.0f);
    if (Resources::Exists(spritePath)) {
        if (!sprite_) {
            sprite_ = Resources::LoadSprite(spritePath);
        }
        r.DrawSliced(*sprite_, rect, {1, 1, 1, breath}, false);
        return;
    }
    // Without the picture: a gold frame with a dark edge.
    const float l = rect.position.x - rect.size.x / 2, t = rect.position.y - rect.size.y / 2;
    const float w = rect.size.x, h = rect.size.y;
    auto line = [&r](float x, float y, float lw, float lh, Color c) {
        CanvasRect piece;
        // Pivots count from the bottom-left, so {0, 1} makes x and y the piece's top-left corner.
        piece.pivot = {0, 1};
        piece.position = {x, y};
        piece.size = {lw, lh};
        r.DrawRect(piece, c);
    };
    const Color gold{0.95f, 0.79f, 0.30f, breath};
    // The four bars lie inside the rectangle, which is why the bottom and right ones start 3
    // pixels before its edge.
    line(l, t, w, 3, gold);
    line(l, t + h - 3, w, 3, gold);
    line(l, t, 3, h, gold);
    line(l + w - 3, t, 3, h, gold);
}

} // namespace gild
