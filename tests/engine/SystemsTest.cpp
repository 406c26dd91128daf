// Engine systems joining while the frame walks them: a click that shows the first 3D
// collider creates the 3D world from inside the pointer step.

#include "engine/Engine.h"
#include "engine/EngineSystem.h"
#include "support/EngineFixture.h"

#include <memory>
#include <vector>

namespace gild::test {
namespace {

/// Counts the phases it ran; while `spawn` is set, its pointer step adds new systems.
class CountingSystem : public EngineSystem {
public:
    CountingSystem(Engine& engine, std::vector<std::unique_ptr<CountingSystem>>& pool)
        : engine_(engine), pool_(pool) {}
    void PollInput() override { ++polls; }
    void DispatchPointer() override {
        ++pointers;
        for (int i = 0; i < spawn; ++i) {
            pool_.push_back(std::make_unique<CountingSystem>(engine_, pool_));
            engine_.AddSystem(pool_.back().get());
        }
        spawn = 0;
    }
    void Render() override { ++renders; }
    int spawn = 0;
    int polls = 0, pointers = 0, renders = 0;

private:
    Engine& engine_;
    std::vector<std::unique_ptr<CountingSystem>>& pool_;
};

class Systems : public EngineFixture {
protected:
    void TearDown() override {
        for (auto& s : pool) {
            engine().RemoveSystem(s.get());
        }
        EngineFixture::TearDown();
    }
    std::vector<std::unique_ptr<CountingSystem>> pool;
};

TEST_F(Systems, ASystemAddedDuringThePointerStepJoinsTheSameFrameSafely) {
    LoadScene([](Engine&) {});
    pool.push_back(std::make_unique<CountingSystem>(engine(), pool));
    engine().AddSystem(pool.back().get());
    pool.back()->spawn = 40; // enough for the list to move in memory under the walk
    RunFrames(1);
    ASSERT_EQ(pool.size(), 41u);
    for (size_t i = 1; i < pool.size(); ++i) {
        // Added after the frame's input step: pointer step and drawing of that frame.
        EXPECT_EQ(pool[i]->polls, 0) << i;
        EXPECT_EQ(pool[i]->pointers, 1) << i;
        EXPECT_EQ(pool[i]->renders, 1) << i;
    }
    RunFrames(1);
    EXPECT_EQ(pool[0]->polls, 2);
    EXPECT_EQ(pool[40]->polls, 1);
}

} // namespace
} // namespace gild::test
