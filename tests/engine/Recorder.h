#pragma once
// Recorder: a behaviour that writes every hook it gets into a shared journal, as
// "name:hook", so tests can compare the order with a table.

#include "engine/Behaviour.h"
#include "engine/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace gild::test {

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    Journal* journal = nullptr;
    bool recordTicks = true;

    void OnWake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override {
        if (recordTicks) {
            Note("physics");
        }
    }
    void OnFrame() override {
        if (recordTicks) {
            Note("frame");
        }
    }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* hook) {
        if (journal) {
            journal->push_back(node().name() + ":" + hook);
        }
    }
};

/// A behaviour whose hooks run the functions a test gives it.
class Probe : public Behaviour {
public:
    std::function<void(Probe&)> onWake, onStart, onFrame;
    void OnWake() override {
        if (onWake) {
            onWake(*this);
        }
    }
    void OnStart() override {
        if (onStart) {
            onStart(*this);
        }
    }
    void OnFrame() override {
        if (onFrame) {
            onFrame(*this);
        }
    }
};

inline Recorder* AddRecorder(Node* n, Journal& j, bool ticks = true) {
    return n->AddWith<Recorder>([&](Recorder& r) {
        r.journal = &j;
        r.recordTicks = ticks;
    });
}

} // namespace gild::test
