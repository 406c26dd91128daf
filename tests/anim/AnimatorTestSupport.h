#pragma once
// Shared scene for the animator tests: a node with an animator and a journal of the
// events its clips fire.

#include "engine/Node.h"
#include "engine/anim/Animator.h"
#include "support/EngineFixture.h"

#include <string>
#include <vector>

namespace gild::test {

class AnimatorTest : public EngineFixture {
public:
    /// An event that writes `label` into the journal.
    std::function<void()> Note(std::string label) {
        return [this, label = std::move(label)] { journal.push_back(label); };
    }

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        node = engine().CreateNode("Banner");
        animator = node->Add<Animator>();
    }

    /// "Idle" (looping, 1 s, moves x from 0 to 10) and "Spin" (looping, 1 s, turns 360°),
    /// switched by the bool "spin".
    void AddIdleAndSpin() {
        AnimationClip idle("Idle", 1);
        idle.SetLoop().Position().Key(0, {0, 0}).Key(1, {10, 0});
        AnimationClip spin("Spin", 1);
        spin.SetLoop().RotationZ().Key(0, 0).Key(1, 360);
        animator->AddClip(std::move(idle));
        animator->AddClip(std::move(spin));
        animator->AddTransition(
            {.from = "Idle", .to = "Spin", .conditions = {Condition::IsTrue("spin")}});
        animator->AddTransition(
            {.from = "Spin", .to = "Idle", .conditions = {Condition::IsFalse("spin")}});
    }

    Node* node = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> journal;
};

} // namespace gild::test
