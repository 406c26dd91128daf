/*
 * Hands one coin from physics to a scripted flight. While `coinmoving` is off, `force` pushes the
 * dynamic body; `ActiveCoin` then makes the body kinematic and turns `coinmoving` on, which writes
 * positions itself. `OnEnable` puts the first phase back, so a coin can be shown repeatedly.
 */
#include "themedslots/coinmoving.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

namespace gild {

void coinmoving::OnStart() {
    coin = FindWithTag("coinobj");
}

void coinmoving::OnPhysicsStep() {
    if (!coin) {
        return;
    }
    const Vec3 p = node().WorldPosition();
    const Vec3 t = coin->WorldPosition();
    const float dx = t.x - p.x, dy = t.y - p.y;
    const float dist = std::sqrt(dx * dx + dy * dy);
    const float step = kSpeed * Time::FixedDelta();
    // Within one step of the target the coin lands on it exactly instead of overshooting, and a
    // distance of zero never reaches the division below.
    if (dist <= step || dist <= 0) {
        node().SetWorldPosition({t.x, t.y, p.z});
        return;
    }
    node().SetWorldPosition({p.x + dx / dist * step, p.y + dy / dist * step, p.z});
}

void force::OnWake() {
    start_ = node().localPosition;
}

void force::OnEnable() {
    node().localPosition = start_;
    if (cm) {
        cm->SetEnabled(false);
    }
    if (cd) {
        cd->SetEnabled(true);
    }
    if (rb) {
        rb->SetType(BodyType2D::Dynamic);
        rb->SetVelocity({0, 0});
    }
    // Drops a switch still pending from an earlier showing, which would cut this push short.
    CancelCalls();
    CallLater(&force::ActiveCoin, 0.2f);
}

void force::OnFrame() {
    if (!rb || (cm && cm->enabled())) {
        return;
    }
    const Vec3 up = node().WorldRotation().Rotate(Vec3{0, 1, 0});
    rb->AddForce({20 * up.x, 20 * up.y});
}

void force::ActiveCoin() {
    if (cm) {
        cm->SetEnabled(true);
    }
    if (cd) {
        cd->SetEnabled(false);
    }
    if (rb) {
        rb->SetType(BodyType2D::Kinematic);
        rb->SetVelocity({0, 0});
    }
}

} // namespace gild
