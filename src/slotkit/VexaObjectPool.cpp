/*
 * Hands out copies of template nodes and takes them back, pairing each copy's address with a token
 * that expires when the copy dies. An idle copy is listed in pooledObjects under its template;
 * Spawn moves it to spawnedObjects and Unspawn moves it back, so a copy alone is enough to find
 * its template. The static methods work on the pool behind _instance, which is why waking sets
 * that pointer before it creates any pools. Nodes can be destroyed while either map still holds
 * their address, so a stored token is checked before a stored node is reused.
 */
#include "slotkit/VexaObjectPool.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/render/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Vexa {

namespace {

// Marks a copy made by the pool; its life token tells whether the copy still exists.
class PooledCopy : public gild::Behaviour {};

// Copies only what is listed here; any other component on the template is left behind, so a
// template relying on one needs a new block. The target should be freshly made, because Image and
// Text are added rather than looked up. Name and active state are left to the caller.
void CopyElements(const gild::Node& from, gild::Node& to) {
    to.localPosition = from.localPosition;
    to.localRotation = from.localRotation;
    to.localScale = from.localScale;
    to.SetTag(from.tag());
    if (const auto* r = from.Get<gild::RectTransform>()) {
        gild::RectTransform* c = gild::UiRect(&to);
        c->anchorMin = r->anchorMin;
        c->anchorMax = r->anchorMax;
        c->pivot = r->pivot;
        c->sizeDelta = r->sizeDelta;
    }
    if (const auto* i = from.Get<gild::Image>()) {
        auto* c = to.Add<gild::Image>();
        c->sprite = i->sprite;
        c->type = i->type;
        c->fillMethod = i->fillMethod;
        c->fillOrigin = i->fillOrigin;
        c->fillClockwise = i->fillClockwise;
        c->preserveAspect = i->preserveAspect;
        c->SetFillAmount(i->fillAmount());
        c->color = i->color;
        c->raycastTarget = i->raycastTarget;
    }
    if (const auto* t = from.Get<gild::Text>()) {
        auto* c = to.Add<gild::Text>();
        c->SetText(t->text());
        c->fontSize = t->fontSize;
        c->font = t->font;
        c->hAlign = t->hAlign;
        c->vAlign = t->vAlign;
        c->richText = t->richText;
        c->wrap = t->wrap;
        c->lineSpacing = t->lineSpacing;
        c->shadow = t->shadow;
        c->shadowColor = t->shadowColor;
        c->bestFit = t->bestFit;
        c->color = t->color;
        c->raycastTarget = t->raycastTarget;
    }
}

// Walks the template depth first, so a whole subtree is rebuilt. Each child takes its own active
// flag, which lets a template keep parts of itself hidden in its copies.
void CopyChildren(const gild::Node& from, gild::Node& to) {
    for (const gild::Node* child : from.children()) {
        gild::Node* c = to.CreateChild(child->name());
        c->SetActive(child->activeSelf());
        CopyElements(*child, *c);
        CopyChildren(*child, *c);
    }
}

} // namespace

VexaObjectPool* VexaObjectPool::_instance = nullptr;
// Both counters are class-wide, so they carry on when one pool is destroyed and another takes its
// place.
int64_t VexaObjectPool::copiesMade_ = 0;
int64_t VexaObjectPool::spawns_ = 0;

VexaObjectPool* VexaObjectPool::instance() {
    if (_instance) {
        return _instance;
    }
    // A pool can already be in the scene without having woken; taking it here avoids creating a
    // second one.
    if (auto* found = gild::FindObject<VexaObjectPool>()) {
        return _instance = found;
    }
    gild::Node* n = gild::Engine::Current().CreateNode("ObjectPool");
    n->Persist();
    // During a scene build the pool wakes only when the build ends; it serves at once.
    _instance = n->Add<VexaObjectPool>();
    _instance->Setup();
    return _instance;
}

// Reached from both instance() and OnWake, in either order; the null check keeps the second call
// from making another holder.
void VexaObjectPool::Setup() {
    if (!templates_) {
        templates_ = node().CreateChild("Templates");
        templates_->SetActive(false);
    }
}

void VexaObjectPool::OnWake() {
    // Must come before the loop: CreatePool is static and finds its pool through instance().
    _instance = this;
    Setup();
    for (const PoolItem& item : Pools) {
        CreatePool(item.templateNode, item.size);
    }
}

void VexaObjectPool::OnDestroy() {
    // Another pool may have registered itself since, and its pointer must survive this one's end.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void VexaObjectPool::AddPoolItem(gild::Node* templateNode, int32_t size) {
    VexaObjectPool* pool = instance();
    if (!pool || !templateNode) {
        return;
    }
    // The first registration wins: asking for 30 copies of a template registered with 20 leaves
    // the size at 20.
    for (const PoolItem& item : pool->Pools) {
        if (item.templateNode == templateNode) {
            return;
        }
    }
    pool->Pools.push_back({templateNode, size});
    // If the pool has yet to wake, OnWake will meet this item again in Pools; CreatePool then
    // returns early because the template already has a list.
    CreatePool(templateNode, size);
}

VexaObjectPool::Copy VexaObjectPool::MakeCopy(gild::Node* templateNode, gild::Node* parent) {
    gild::Node* c = parent ? parent->CreateChild(templateNode->name())
                           : templateNode->engine().CreateNode(templateNode->name());
    const bool active = c->activeSelf();
    c->SetActive(false); // the elements are added before it is seen
    CopyElements(*templateNode, *c);
    CopyChildren(*templateNode, *c);
    auto* mark = c->Add<PooledCopy>();
    c->SetActive(active);
    // Counts pooled and unpooled copies alike, but not those from Instantiate, which bypasses this
    // method.
    ++copiesMade_;
    return {c, mark->lifeToken()};
}

void VexaObjectPool::CreatePool(gild::Node* templateNode, int32_t n) {
    VexaObjectPool* pool = instance();
    if (!pool || !templateNode || pool->pooledObjects.contains(templateNode)) {
        return;
    }
    // The empty list is entered even when n is below 1. The template then counts as pooled, so
    // copies spawned from it are recorded and come back for reuse.
    std::vector<Copy>& idle = pool->pooledObjects[templateNode];
    if (n < 1) {
        return;
    }
    const bool wasActive = templateNode->activeSelf();
    templateNode->SetActive(false);
    // Leaves room for twice the initial size, 40 entries for 20 copies, so extra copies made by
    // Spawn can return without the list reallocating at once.
    idle.reserve(static_cast<size_t>(n) * 2);
    for (int32_t i = 0; i < n; ++i) {
        Copy copy = pool->MakeCopy(templateNode, &pool->node());
        pool->Park(copy.node);
        idle.push_back(std::move(copy));
    }
    templateNode->SetActive(wasActive);
}

// Moving the copy under the pool takes it out of the scene tree it was shown in, so it no longer
// dies with that tree. The position is set after the reparenting because it is a world position
// and must hold under the new parent.
void VexaObjectPool::Park(gild::Node* instance) {
    instance->SetParent(&node());
    instance->SetWorldPosition({10000, 10000, 10000});
    instance->SetActive(false);
}

gild::Node* VexaObjectPool::Spawn(gild::Node* templateNode, gild::Node* parent, gild::Vec3 position,
                                  gild::Quat rotation) {
    VexaObjectPool* pool = instance();
    if (!pool || !GILD_ASSERT(templateNode, "Spawn needs a template")) {
        return nullptr;
    }
    // Counted after the checks, so a call refused for a null template does not show up in the
    // total.
    ++spawns_;
    auto place = [&](gild::Node* n) {
        n->SetParent(parent);
        n->localPosition = position;
        n->localRotation = rotation;
    };
    // No list means the template was never pooled. Its copy is deliberately left out of
    // spawnedObjects, so the one-argument Unspawn finds no record and destroys it.
    auto found = pool->pooledObjects.find(templateNode);
    if (found == pool->pooledObjects.end()) {
        const bool wasActive = templateNode->activeSelf();
        Copy copy = pool->MakeCopy(templateNode, parent);
        copy.node->SetActive(true);
        templateNode->SetActive(wasActive);
        place(copy.node);
        gild::Log::Info("SpawnInstantiate2:{}", templateNode->name());
        return copy.node;
    }
    std::vector<Copy>& idle = found->second;
    while (!idle.empty()) {
        Copy copy = std::move(idle.back()); // the order of idle copies does not matter
        idle.pop_back();
        // Dead entries are dropped as they are met. With idle copies A, B and C where C has died,
        // C is discarded and B is handed out.
        if (!copy.alive()) {
            continue;
        }
        // Placed before it is activated, so the copy never becomes active at its parking spot.
        place(copy.node);
        copy.node->SetActive(true);
        // Assignment also overwrites a stale record left by a dead copy that had the same address.
        pool->spawnedObjects[copy.node] = {templateNode, copy.life};
        return copy.node;
    }
    // Reached when no live idle copy is left. The new copy is recorded like the others, so the
    // pool grows past its initial size once it is returned.
    Copy copy = pool->MakeCopy(templateNode, parent);
    place(copy.node);
    copy.node->SetActive(true);
    pool->spawnedObjects[copy.node] = {templateNode, copy.life};
    gild::Log::Info("SpawnInstantiate:{}", templateNode->name());
    return copy.node;
}

// The shorter forms all forward to the four-argument Spawn, which keeps the counting and
// bookkeeping in one place.
gild::Node* VexaObjectPool::Spawn(gild::Node* t, gild::Node* parent, gild::Vec3 position) {
    return Spawn(t, parent, position, gild::Quat{});
}
gild::Node* VexaObjectPool::Spawn(gild::Node* t, gild::Vec3 position, gild::Quat rotation) {
    return Spawn(t, nullptr, position, rotation);
}
gild::Node* VexaObjectPool::Spawn(gild::Node* t, gild::Node* parent) {
    return Spawn(t, parent, gild::Vec3{}, gild::Quat{});
}
gild::Node* VexaObjectPool::Spawn(gild::Node* t, gild::Vec3 position) {
    return Spawn(t, nullptr, position, gild::Quat{});
}
gild::Node* VexaObjectPool::Spawn(gild::Node* t) {
    return Spawn(t, nullptr, gild::Vec3{}, gild::Quat{});
}

void VexaObjectPool::Unspawn(gild::Node* instance) {
    if (!instance) {
        return;
    }
    // Reads _instance directly, so returning a node never creates a pool just to find that it has
    // no record.
    VexaObjectPool* pool = _instance;
    if (pool) {
        auto it = pool->spawnedObjects.find(instance);
        if (it != pool->spawnedObjects.end()) {
            if (!it->second.life.expired()) {
                Unspawn(instance, it->second.templateNode);
                return;
            }
            pool->spawnedObjects.erase(it); // a dead copy whose address was reused
        }
    }
    instance->Destroy();
}

void VexaObjectPool::Unspawn(gild::Node* instance, gild::Node* templateNode) {
    VexaObjectPool* pool = instance ? VexaObjectPool::instance() : nullptr;
    if (!pool) {
        return;
    }
    std::weak_ptr<const void> life;
    // The token is taken from the record before the record is erased. Without a record, the node's
    // own mark supplies it, and a node the pool did not make is given a mark here.
    if (auto it = pool->spawnedObjects.find(instance); it != pool->spawnedObjects.end()) {
        life = it->second.life;
        pool->spawnedObjects.erase(it);
    } else if (auto* mark = instance->Get<PooledCopy>()) {
        life = mark->lifeToken();
    } else {
        life = instance->Add<PooledCopy>()->lifeToken();
    }
    pool->pooledObjects[templateNode].push_back({instance, life});
    pool->Park(instance);
}

gild::Node* VexaObjectPool::PictureTemplate(const std::string& path, gild::Vec2 size, bool create) {
    VexaObjectPool* pool = create ? instance() : _instance;
    if (!pool || path.empty() || !gild::Resources::Exists(path)) {
        return nullptr;
    }
    // Sizes are cut to whole numbers, giving keys such as "slotkit/symbols/seven@160x160". The
    // same picture at another size gets its own template.
    const std::string key = path + "@" + std::to_string(static_cast<int>(size.x)) + "x" +
                            std::to_string(static_cast<int>(size.y));
    if (auto it = pool->pictures_.find(key); it != pool->pictures_.end()) {
        return it->second;
    }
    const auto slash = path.find_last_of('/');
    gild::Node* t =
        pool->templates_->CreateChild(path.substr(slash == std::string::npos ? 0 : slash + 1));
    gild::UiRect(t)->SetSize(size.x, size.y);
    auto* image = t->Add<gild::Image>();
    image->sprite = gild::Resources::LoadSprite(path);
    image->raycastTarget = false;
    pool->pictures_[key] = t;
    // Comes last because the copies are made immediately from the template as it stands; size,
    // sprite and raycast setting must already be in place.
    AddPoolItem(t, kSymbolCopies);
    return t;
}

// The copy gets no mark and no record, so Refill and the counters ignore it.
gild::Node* VexaObjectPool::Instantiate(gild::Node* templateNode, gild::Node* parent) {
    if (!GILD_ASSERT(templateNode && parent, "Instantiate needs a template and a parent")) {
        return nullptr;
    }
    gild::Node* c = parent->CreateChild(templateNode->name());
    c->SetActive(false);
    CopyElements(*templateNode, *c);
    CopyChildren(*templateNode, *c);
    c->SetActive(true);
    return c;
}

void VexaObjectPool::Refill() {
    VexaObjectPool* pool = _instance;
    if (!pool) {
        return;
    }
    // Live copies still handed out count toward a pool's size, since they are expected back. With
    // size 20, 12 live idle copies and 5 in use, the loop below starts at 17 and makes 3.
    std::unordered_map<gild::Node*, int32_t> live;
    for (auto it = pool->spawnedObjects.begin(); it != pool->spawnedObjects.end();) {
        if (it->second.life.expired()) {
            it = pool->spawnedObjects.erase(it);
        } else {
            ++live[it->second.templateNode];
            ++it;
        }
    }
    for (const PoolItem& item : pool->Pools) {
        std::vector<Copy>& idle = pool->pooledObjects[item.templateNode];
        std::erase_if(idle, [](const Copy& c) { return !c.alive(); });
        for (int32_t n = static_cast<int32_t>(idle.size()) + live[item.templateNode]; n < item.size;
             ++n) {
            Copy copy = pool->MakeCopy(item.templateNode, &pool->node());
            pool->Park(copy.node);
            idle.push_back(std::move(copy));
        }
    }
}

size_t VexaObjectPool::IdleCount(gild::Node* templateNode) {
    if (!_instance) {
        return 0;
    }
    auto it = _instance->pooledObjects.find(templateNode);
    if (it == _instance->pooledObjects.end()) {
        return 0;
    }
    size_t n = 0;
    // Dead copies stay listed until Spawn or Refill removes them, so the list's length alone could
    // be too high.
    for (const Copy& c : it->second) {
        n += c.alive() ? 1 : 0;
    }
    return n;
}

} // namespace Vexa
