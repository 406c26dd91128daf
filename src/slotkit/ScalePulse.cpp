/*
 * Animates a node's scale up to a peak and back as a coroutine. Both entry points hand the shared
 * Pulse routine a weak life token, which it tests after every wait before touching the node or
 * image, since either may be destroyed meanwhile. A missing target gets an empty token, which
 * counts as expired, so the routine ends without using its null pointers.
 */
#include "slotkit/ScalePulse.h"

#include "engine/Behaviour.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

#include <memory>

namespace Vexa {
namespace {

constexpr float kStep = 0.03f;

// Lives as long as its node: a node's behaviours are destroyed only with it.
class NodeLife : public gild::Behaviour {};

std::weak_ptr<const void> LifeOf(gild::Node& node) {
    // A node with no behaviour has no token to watch, so an empty behaviour is added to supply
    // one.
    if (node.behaviours().empty()) {
        node.Add<NodeLife>();
    }
    return node.behaviours().front()->lifeToken();
}

gild::Routine Pulse(std::weak_ptr<const void> life, gild::Node* node, gild::Image* image,
                    gild::Color color, PulseShape shape) {
    if (shape.delay > 0.01f) {
        co_await gild::Seconds(shape.delay);
    }
    if (life.expired()) {
        co_return;
    }
    if (image) {
        image->color = color;
    }
    // The running scale overshoots the peak by as much as the end lies below it: with start 0,
    // peak 1.2 and end 1 it travels to 1.4, which mirrors to 1. With time 0 the unit is 0, so the
    // start shows for one step, then the end.
    const float unit =
        shape.time > 0 ? (shape.peak + (shape.peak - shape.end) - shape.start) / shape.time : 0;
    float age = 0;
    float s = shape.start;
    for (;;) {
        const bool finished = age > shape.time;
        // The end scale shows as it is; the running scale mirrors at the peak.
        const float shown = finished          ? shape.end
                            : s <= shape.peak ? s
                                              : shape.peak - (s - shape.peak);
        node->localScale = {shown, shown, shown};
        if (finished) {
            co_return;
        }
        co_await gild::Seconds(kStep);
        if (life.expired()) {
            co_return;
        }
        age += kStep;
        s += unit * kStep;
    }
}

} // namespace

gild::Routine ImageScalePulse(gild::Image* image, gild::Color color, PulseShape shape) {
    if (!GILD_ASSERT(image, "a scale pulse needs an image")) {
        return Pulse({}, nullptr, nullptr, color, shape);
    }
    return Pulse(image->lifeToken(), &image->node(), image, color, shape);
}

gild::Routine NodeScalePulse(gild::Node* node, PulseShape shape) {
    if (!GILD_ASSERT(node, "a scale pulse needs a node")) {
        return Pulse({}, nullptr, nullptr, gild::Color::White, shape);
    }
    return Pulse(LifeOf(*node), node, nullptr, gild::Color::White, shape);
}

} // namespace Vexa
