#pragma once
// Physics2D: the 2D physics world of the running engine, on Box2D 2.4.
//
// There is one world per engine. It is made when the first 2D physics component wakes (or
// when Get() is first called), registers itself with the engine as a system, and goes
// away, with its settings, when the last 2D physics component is destroyed. A scene that
// needs another gravity sets it while it builds or starts.
//
// Each fixed step (Engine.h, step 4), after every OnPhysicsStep:
//   1. nodes moved by code place their bodies and shapes there (teleport);
//   2. Box2D advances the world by the fixed step (the world is locked: no hook runs);
//   3. dynamic bodies, and kinematic ones that moved, write their pose back to the node;
//   4. the pairs in contact are collected:
//      - trigger pairs (at least one trigger): shapes that overlap, found from the Box2D
//        shapes by the engine, so static, kinematic and dynamic colliders all report;
//      - solid pairs: the contacts Box2D reports touching (at least one dynamic body).
// Then DispatchContacts runs the hooks of that step, in this order:
//   every OnTriggerExit, then every OnCollisionExit, then for each trigger pair
//   OnTriggerEnter (its first step) followed by OnTriggerStay (every step, the first too),
//   then every OnCollisionEnter. Pairs go in the order their colliders were first enabled
//   (the earlier collider of each pair first). Each pair is reported to both sides; a side
//   is the collider's node and, when the collider belongs to a Rigidbody2D on another node,
//   that node too. Only active and enabled behaviours get hooks.
// A pair whose collider is disabled, whose node is inactive or destroyed, or whose body is
// disabled reports nothing from then on, not even an exit, including while the hooks of the
// same step run. Two colliders of one body never pair.

#include "engine/EngineSystem.h"
#include "engine/Math.h"
#include "engine/physics2d/PairTracker.h"
#include "engine/physics2d/Pose2D.h"

#include <memory>
#include <unordered_map>
#include <vector>

class b2World;
class b2Body;

namespace gild {

class Collider2D;
class Engine;
class Rigidbody2D;

class Physics2D final : public EngineSystem {
public:
    /// The world of the running engine; made on first use.
    static Physics2D& Get();
    static Physics2D& Of(Engine& engine);
    /// The world of `engine` if it has one, without making one.
    static Physics2D* Find(Engine& engine);

    /// World gravity in units/s². Default (0, -9.81).
    Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    /// Colliders in the world (triggers too) whose shape contains the world point, topmost
    /// first: the most recently created node first (the renderer draws later nodes over
    /// earlier ones at the same sorting order), then the latest enabled collider on it.
    std::vector<Collider2D*> OverlapPoint(Vec2 world) const;

    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;
    ~Physics2D() override;

    void StepWorld(float fixedDelta) override;
    void DispatchContacts() override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Event {
        enum Kind { TriggerExit, CollisionExit, TriggerEnter, TriggerStay, CollisionEnter };
        Kind kind;
        uint32_t a;
        uint32_t b;
    };

    explicit Physics2D(Engine& engine);

    // Components join at their first OnEnable and leave when destroyed; the world goes with
    // the last one.
    void Join();
    void Leave();

    // Rigidbodies.
    b2Body* CreateBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void BodyEnabledChanged(Rigidbody2D& rb, bool enabled);
    // Colliders.
    void Attach(Collider2D& c);
    void Detach(Collider2D& c);
    void Rebuild(Collider2D& c);
    void BuildFixture(Collider2D& c);
    void DestroyFixture(Collider2D& c);
    void ReattachBelow(const Rigidbody2D& rb);

    // The step.
    void PlaceMovedNodes();
    void WriteBack();
    void CollectPairs();
    void CollectTriggerPairs();
    void WakeAround(b2Body* body);

    // The hooks.
    bool Live(const Collider2D* c) const;
    Collider2D* Find(uint32_t id) const;

    Engine* engine_;
    std::unique_ptr<b2World> world_;
    b2Body* ground_ = nullptr; // holds frozen axes
    int members_ = 0;
    uint32_t nextId_ = 1;
    std::vector<Rigidbody2D*> bodies_;   // rigidbodies with a body
    std::vector<Collider2D*> colliders_; // colliders in the world
    std::unordered_map<uint32_t, Collider2D*> byId_;
    PairTracker triggers_;
    PairTracker solids_;
    std::vector<Event> events_; // the hooks of the last step, in delivery order
    std::vector<PairTracker::Pair> ended_;
    std::vector<PairTracker::Pair> current_;
    std::vector<bool> began_;
    std::vector<Pose2D> before_; // body poses before the step
};

} // namespace gild
