// The cost of one physics step, contacts included, for the scenes the games build:
// many 2D trigger pairs (reel detectors, wheel segments), and the dice table in 3D.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Contact3D.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace gild;

constexpr double kStep = 0.02; // a frame of one physics step

class StayCounter : public Behaviour {
public:
    int stays = 0;
    void OnTriggerStay(const Contact2D&) override { ++stays; }
    void OnTriggerStay3D(const Contact3D&) override { ++stays; }
};

// Slides its node back and forth a little every step.
class Sway : public Behaviour {
public:
    int step = 0;
    void OnPhysicsStep() override {
        node().localPosition.x = 0.05f * std::sin(0.3f * static_cast<float>(++step));
    }
};

// 500 trigger boxes, each over one solid box (symbols under detectors). With `moving`, the
// triggers' parent sways every step, so every trigger is placed anew before the step.
void Build2DPairs(Engine& e, bool moving) {
    Node* detectors = e.CreateNode("Detectors");
    Node* symbols = e.CreateNode("Symbols");
    for (int i = 0; i < 500; ++i) {
        const Vec3 at{static_cast<float>(i % 25) * 2.0f, static_cast<float>(i / 25) * 2.0f};
        BoxCollider2DDef area;
        area.size = {0.4f, 0.4f};
        area.isTrigger = true;
        Node* d = detectors->CreateChild("Detector");
        d->localPosition = at;
        d->Add<BoxCollider2D>(area);
        d->Add<StayCounter>();
        Node* s = symbols->CreateChild("Symbol");
        s->localPosition = at;
        s->Add<BoxCollider2D>();
    }
    if (moving) {
        detectors->Add<Sway>();
    }
}

void BM_Step2D500TriggerPairs(benchmark::State& state) {
    Log::Init({}, false);
    Engine engine(EngineDef{.seed = 1});
    Build2DPairs(engine, state.range(0) != 0);
    engine.RunFrame(kStep);
    for (auto _ : state) {
        engine.RunFrame(kStep);
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Step2D500TriggerPairs)
    ->ArgName("moving")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Throws its die again from above the cup every 120 steps, so the dice keep rolling.
class Thrower : public Behaviour {
public:
    int step = 0;
    float side = 1;
    void OnPhysicsStep() override {
        if (step++ % 120 != 0) {
            return;
        }
        node().localPosition = {side * 0.8f, 3, 0};
        node().localRotation = Quat::Euler(30.0f * side, 20, 10);
        auto* rb = node().Get<Rigidbody>();
        rb->SetVelocity({-side, 0, 1});
        rb->SetAngularVelocity({300 * side, 200, -100});
    }
};

// Shakes the cup (a kinematic body) by its transform.
class Shake : public Behaviour {
public:
    int step = 0;
    void OnPhysicsStep() override {
        node().localPosition.x = 4 + 0.2f * std::sin(0.5f * static_cast<float>(++step));
    }
};

Node* Box(Node* n, Vec3 at, Vec3 size, bool trigger = false) {
    n->localPosition = at;
    BoxColliderDef def;
    def.size = size;
    def.isTrigger = trigger;
    n->Add<BoxCollider>(def);
    return n;
}

void BuildDiceTable(Engine& e) {
    Physics3D::Get().SetGravity({0, -50, 0});
    Box(e.CreateNode("Table"), {0, -0.5f, 0}, {14, 1, 10});
    Box(e.CreateNode("Detector"), {0, 1.1f, 0}, {14, 0.6f, 10}, true)->Add<StayCounter>();
    Node* cup = e.CreateNode("Cup");
    cup->localPosition = {4, 1.5f, 0};
    cup->Add<Rigidbody>(RigidbodyDef{.isKinematic = true});
    cup->Add<Shake>();
    Box(cup->CreateChild("Bottom"), {0, -1, 0}, {2.4f, 0.2f, 2.4f});
    Box(cup->CreateChild("Wall"), {1.2f, 0, 0}, {0.2f, 2, 2.4f});
    Box(cup->CreateChild("Wall"), {-1.2f, 0, 0}, {0.2f, 2, 2.4f});
    Box(cup->CreateChild("Wall"), {0, 0, 1.2f}, {2.4f, 2, 0.2f});
    Box(cup->CreateChild("Wall"), {0, 0, -1.2f}, {2.4f, 2, 0.2f});
    const char* const faces[2][6] = {{"D1", "D6", "D2", "D5", "D3", "D4"},
                                     {"DD1", "DD6", "DD2", "DD5", "DD3", "DD4"}};
    const Vec3 normals[6] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int d = 0; d < 2; ++d) {
        Node* die = Box(e.CreateNode("Die"), {0, 3, 0}, {1, 1, 1});
        die->Add<Rigidbody>();
        die->AddWith<Thrower>([d](Thrower& t) { t.side = d == 0 ? 1.0f : -1.0f; });
        for (int f = 0; f < 6; ++f) {
            const Vec3 n = normals[f];
            const Vec3 flat{n.x != 0 ? 0.1f : 0.5f, n.y != 0 ? 0.1f : 0.5f, n.z != 0 ? 0.1f : 0.5f};
            Box(die->CreateChild("Face"), n * 0.45f, flat, true)->SetTag(faces[d][f]);
        }
    }
}

void BM_Step3DDiceCupTable(benchmark::State& state) {
    Log::Init({}, false);
    Engine engine(EngineDef{.seed = 1});
    BuildDiceTable(engine);
    engine.RunFrame(kStep);
    for (auto _ : state) {
        engine.RunFrame(kStep);
    }
}
BENCHMARK(BM_Step3DDiceCupTable)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
