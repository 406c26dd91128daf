#pragma once
// coinmoving and force: the coin burst of the bonus mini-games. Each coin is a small
// dynamic body: `force` pushes it along its forward direction (its node's up) every frame,
// then 0.2 s after it starts switches to `coinmoving`, which flies it to the object tagged
// "coinobj" (the gold counter) at 50 units a second and switches its collider off.

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace gild {

class CircleCollider2D;
class Node;
class Rigidbody2D;

class coinmoving : public Behaviour {
public:
    /// The target: the object tagged "coinobj", looked up when the coin starts.
    Node* coin = nullptr;
    /// Speed toward the target, units per second.
    static constexpr float kSpeed = 50;

    void OnStart() override;
    void OnPhysicsStep() override;
};

class force : public Behaviour {
public:
    Rigidbody2D* rb = nullptr;
    coinmoving* cm = nullptr;
    CircleCollider2D* cd = nullptr;

    /// Each time the coin is shown it starts again from where it was built.
    void OnWake() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    void ActiveCoin();
    Vec3 start_{};
};

} // namespace gild
