#pragma once
// VexaObjectPool: idle copies of visual templates, so that the reels can show and hide
// symbol images several times a frame without creating or destroying anything.
//
//   Node* seven = VexaObjectPool::PictureTemplate("slotkit/symbols/seven", {160, 160});
//   Node* image = VexaObjectPool::Spawn(seven, reel, {0, 185, 0});
//   ...
//   VexaObjectPool::Unspawn(image); // back to the idle list, parked far away, inactive
//
// A template is a node (kept inactive by whoever owns it); a copy repeats its name, active
// state, transform, rectangle, picture and text, and its children the same way: the kinds
// of element the kit pools. The pool is one persistent node "ObjectPool" made on first
// use (`instance()`); it lives for the whole run.
//
// Copies handed out live in their new parents' scenes; when such a scene ends they die
// with it. Refill() (called by each machine as it is built) brings every pool back to its
// initial size, so a scene's play never creates copies as long as it spawns no more than
// that at once. Counters tell tests how many copies were ever made and spawned.

#include "engine/Behaviour.h"
#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gild {
class Node;
}

namespace Vexa {

/// A template to pool and the number of copies made for it when the pool wakes.
struct PoolItem {
    gild::Node* templateNode = nullptr;
    int32_t size = 0;
};

class VexaObjectPool : public gild::Behaviour {
public:
    /// Copies of every symbol picture made when its template is registered.
    static constexpr int32_t kSymbolCopies = 20;

    /// The pool: the existing one, else a new persistent node "ObjectPool" carrying one.
    static VexaObjectPool* instance();
    /// The pool when one exists; nullptr otherwise (nothing is created).
    static VexaObjectPool* existing() { return _instance; }

    /// Templates to pool and their initial sizes.
    std::vector<PoolItem> Pools;

    void OnWake() override;
    void OnDestroy() override;

    /// Appends a PoolItem unless that template has one; pools made when the pool wakes.
    /// On a pool that is awake the pool is created at once.
    static void AddPoolItem(gild::Node* templateNode, int32_t size);
    /// Creates the idle list of `templateNode` with n copies (inactive children of the
    /// pool). Nothing for a null template or one that already has a pool.
    static void CreatePool(gild::Node* templateNode, int32_t n);

    /// A copy of the template under `parent` (nullptr: a root) at the local position and
    /// rotation, active. From the idle list when it has a live copy; otherwise a new copy,
    /// logged "SpawnInstantiate:<name>" (pooled template) or "SpawnInstantiate2:<name>"
    /// (a template without a pool, whose copy Unspawn later destroys).
    static gild::Node* Spawn(gild::Node* templateNode, gild::Node* parent, gild::Vec3 position,
                             gild::Quat rotation);
    static gild::Node* Spawn(gild::Node* templateNode, gild::Node* parent, gild::Vec3 position);
    static gild::Node* Spawn(gild::Node* templateNode, gild::Vec3 position, gild::Quat rotation);
    static gild::Node* Spawn(gild::Node* templateNode, gild::Node* parent);
    static gild::Node* Spawn(gild::Node* templateNode, gild::Vec3 position);
    static gild::Node* Spawn(gild::Node* templateNode);

    /// Back to its template's idle list when the pool handed it out; destroyed otherwise.
    static void Unspawn(gild::Node* instance);
    /// Into the idle list of `templateNode`: child of the pool, at world (10000, 10000,
    /// 10000), inactive.
    static void Unspawn(gild::Node* instance, gild::Node* templateNode);

    /// The template of a kit picture ("slotkit/symbols/seven") drawn at `size`, pooled with
    /// kSymbolCopies copies on first ask. Null (and nothing pooled) for a path that names
    /// no picture, or when no pool exists and `create` is false.
    static gild::Node* PictureTemplate(const std::string& path, gild::Vec2 size,
                                       bool create = true);
    /// A plain copy of a template under `parent`, active, outside any pool (for pieces
    /// made once per scene, such as line badges).
    static gild::Node* Instantiate(gild::Node* templateNode, gild::Node* parent);
    /// Tops every pool up to its initial size with new idle copies (copies handed out
    /// earlier may have died with their scene).
    static void Refill();

    /// Idle copies of a template (0 without a pool).
    static size_t IdleCount(gild::Node* templateNode);
    /// Copies ever made by this run's pools, and copies ever spawned.
    static int64_t CopiesMade() { return copiesMade_; }
    static int64_t Spawns() { return spawns_; }

private:
    struct Copy {
        gild::Node* node = nullptr;
        std::weak_ptr<const void> life;
        bool alive() const { return !life.expired(); }
    };
    struct Handed {
        gild::Node* templateNode = nullptr;
        std::weak_ptr<const void> life;
    };

    static VexaObjectPool* _instance;
    static int64_t copiesMade_;
    static int64_t spawns_;

    void Setup();
    Copy MakeCopy(gild::Node* templateNode, gild::Node* parent);
    void Park(gild::Node* instance);

    std::unordered_map<gild::Node*, std::vector<Copy>> pooledObjects;
    std::unordered_map<gild::Node*, Handed> spawnedObjects;
    std::unordered_map<std::string, gild::Node*> pictures_; // path -> template
    gild::Node* templates_ = nullptr;                       // inactive holder of templates
};

} // namespace Vexa
