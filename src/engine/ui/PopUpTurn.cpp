/*
 * Lets pop-ups through one at a time, using a single open slot and a first-come queue of raw
 * pointers shared by all instances. OnEnable either claims the slot or queues the pop-up and
 * deactivates its node again. OnDisable frees the slot, and the per-frame Tick offers it to the
 * front of the queue.
 */
#include "engine/ui/PopUpTurn.h"

#include "engine/Engine.h"
#include "engine/RoundInPlay.h"
#include "engine/Signal.h"
#include "engine/Time.h"

#include <algorithm>
#include <deque>
#include <memory>

namespace gild {
namespace {

PopUpTurn* gOpen = nullptr;
std::deque<PopUpTurn*> gWaiting;

// Ticks the queue every frame from a node of its own that lives through scene switches.
class PopUpQueueTicker : public Behaviour {
public:
    void OnFrame() override { PopUpTurn::Tick(); }
};
std::weak_ptr<const void> gTicker;

void EnsureTicker(Engine& engine) {
    if (!gTicker.expired()) {
        return;
    }
    Node* n = engine.CreateNode("PopUpQueue");
    n->Persist();
    gTicker = LifeTokenOf(*n->Add<PopUpQueueTicker>());
}

bool MustWait() {
    return RoundInPlay::Any() || Time::Held();
}

void Forget(PopUpTurn* p) {
    std::erase(gWaiting, p);
    if (gOpen == p) {
        gOpen = nullptr;
    }
}

} // namespace

PopUpTurn* PopUpTurn::Open() {
    return gOpen;
}

int PopUpTurn::Waiting() {
    return static_cast<int>(gWaiting.size());
}

void PopUpTurn::OnEnable() {
    if (puttingBack_ || gOpen == this) {
        return;
    }
    EnsureTicker(node().engine());
    // A free slot is not enough: if A has just closed while B waits, a newly enabled C still
    // queues behind B.
    const bool turn =
        admitted_ || (!gOpen && !MustWait() && (gWaiting.empty() || gWaiting.front() == this));
    admitted_ = false;
    if (!turn) {
        if (std::find(gWaiting.begin(), gWaiting.end(), this) == gWaiting.end()) {
            gWaiting.push_back(this);
        }
        puttingBack_ = true;
        node().SetActive(false);
        puttingBack_ = false;
        return;
    }
    std::erase(gWaiting, this);
    gOpen = this;
}

void PopUpTurn::OnDisable() {
    if (!puttingBack_ && gOpen == this) {
        gOpen = nullptr;
    }
}

// Clears both the queue entry and the slot, so no dangling pointer reaches Tick.
void PopUpTurn::OnDestroy() {
    Forget(this);
}

void PopUpTurn::Tick() {
    // An open pop-up hidden with its screen (its parent closed) gives up its turn.
    if (gOpen && !gOpen->node().activeInHierarchy()) {
        gOpen = nullptr;
    }
    while (!gOpen && !gWaiting.empty() && !MustWait()) {
        PopUpTurn* next = gWaiting.front();
        gWaiting.pop_front();
        if (next->node().destroyPending()) {
            continue;
        }
        // Skips OnEnable's queue test, which would fail here whenever others are still waiting
        // behind this one.
        next->admitted_ = true;
        next->node().SetActive(true);
        // If OnEnable did not run, the slot is still empty and the loop tries the next.
        next->admitted_ = false;
    }
}

} // namespace gild
