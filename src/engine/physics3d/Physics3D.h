#pragma once
// Physics3D: the 3D physics world of the running engine, on Bullet.
//
// One world per engine, made when the first 3D physics component wakes (or when Get() is
// first called), registered with the engine as a system, and gone, with its settings, when
// the last 3D physics component is destroyed.
//
// Each fixed step (Engine.h, step 4), after every OnPhysicsStep:
//   1. compound shapes whose boxes changed are rebuilt; nodes moved by code place their
//      bodies there (kinematic bodies are swept there, so they push what they meet);
//   2. Bullet advances the world by the fixed step;
//   3. dynamic bodies write their pose back to their node;
//   4. every trigger box is measured against every other box in the world (solid or
//      trigger, of another body), exactly, from the boxes' world poses;
//   5. the solid pairs in contact are read from Bullet's contact manifolds.
// DispatchContacts then runs the hooks of the step, in this order:
//   1. OnCollisionExit3D for solid pairs that stopped touching;
//   2. OnTriggerStay3D for each overlapping trigger pair, on every step while it lasts;
//   3. OnCollisionEnter3D for solid pairs that started touching.
// Each pair is reported to both sides (the box's node and, if different, its Rigidbody's
// node), pairs in the order their boxes were first enabled. Only active, enabled
// behaviours get hooks.
//
// A solid pair starts touching when Bullet finds the boxes within 0.01 units of each other
// (or overlapping) and stops when Bullet drops the last contact point between them (about
// 0.02 units apart), so a resting body does not flicker between enter and exit. It needs a
// dynamic body: static and kinematic boxes pass through each other silently. The boxes of
// one body never pair.
//
// A box switched off, on an inactive node or on a disabled Rigidbody reports nothing: its
// pairs end silently (no exit), and switched on again while touching, a pair enters anew.

#include "engine/EngineSystem.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace gild {

class BoxCollider;
class Engine;
class Rigidbody;
struct BodyShape3D;

class Physics3D final : public EngineSystem {
public:
    /// The world of the running engine; made on first use.
    static Physics3D& Get();
    static Physics3D& Of(Engine& engine);

    /// World gravity in units/s². Default (0, -9.81, 0). Bodies with useGravity false
    /// ignore it.
    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);

    Physics3D(const Physics3D&) = delete;
    Physics3D& operator=(const Physics3D&) = delete;
    ~Physics3D() override;

    void StepWorld(float fixedDelta) override;
    void DispatchContacts() override;

private:
    friend class BoxCollider;
    friend class Rigidbody;

    explicit Physics3D(Engine& engine);
    void Join();
    void Leave();

    void CreateBody(Rigidbody& rb);
    void DestroyBody(Rigidbody& rb);
    void SetBodyInWorld(Rigidbody& rb, bool in);
    void RebuildBody(Rigidbody& rb);

    void Attach(BoxCollider& c);
    void Detach(BoxCollider& c);
    void BuildOwnBody(BoxCollider& c);
    void DestroyOwnBody(BoxCollider& c);

    void PlaceMovedNodes();
    void WriteBack();
    void CollectOverlaps();
    void CollectSolidContacts();
    /// Ends the solid pairs of collider `id` without an exit (it was switched off).
    void ForgetContacts(uint32_t id);
    void ForgetBodyContacts(const Rigidbody& rb);
    bool Live(const BoxCollider* c) const;
    BoxCollider* Find(uint32_t id) const;

    Engine* engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    int members_ = 0;
    uint32_t nextId_ = 1;
    std::vector<Rigidbody*> bodies_;
    std::vector<BoxCollider*> colliders_;
    std::unordered_map<uint32_t, BoxCollider*> byId_;
    std::vector<std::pair<uint32_t, uint32_t>> overlaps_; // of the last step, sorted

    // A solid pair's event of the last step: collider ids (lower first) and the velocity
    // of b's body minus a's.
    struct SolidEvent {
        uint32_t a = 0;
        uint32_t b = 0;
        Vec3 relative{};
    };
    std::vector<std::pair<uint32_t, uint32_t>> touching_; // solid pairs in contact, sorted
    std::vector<SolidEvent> began_;
    std::vector<SolidEvent> ended_;
};

} // namespace gild
