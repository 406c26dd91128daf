#pragma once
// Transitions between an animator's states, and the conditions they test.
//
//   animator->AddTransition({.from = "Idle", .to = "Spin",
//                            .conditions = {Condition::IsTrue("spin")}});
//   animator->AddTransition({.from = "Spin", .to = "Idle",
//                            .conditions = {Condition::IsFalse("spin")}});
//   animator->AddTransition({.from = Animator::kAnyState, .to = "LevelUp",
//                            .conditions = {Condition::Trigger("level")}});
//   animator->AddTransition({.from = "LevelUp", .to = "Idle", .exitTime = 1.0f});

#include <optional>
#include <string>
#include <vector>

namespace gild {

struct Condition {
    enum class Kind { BoolIs, TriggerSet };

    Kind kind = Kind::BoolIs;
    std::string parameter;
    bool value = true; // for BoolIs: the value the bool must have

    static Condition IsTrue(std::string name) { return {Kind::BoolIs, std::move(name), true}; }
    static Condition IsFalse(std::string name) { return {Kind::BoolIs, std::move(name), false}; }
    /// Holds while the trigger is set; the transition that fires on it resets it.
    static Condition Trigger(std::string trigger) {
        return {Kind::TriggerSet, std::move(trigger), true};
    }
};

struct TransitionDef {
    /// The state it leaves (a clip's name), or Animator::kAnyState.
    std::string from;
    /// The state it enters, from its start.
    std::string to;
    /// All must hold for the transition to fire.
    std::vector<Condition> conditions;
    /// The time, as a fraction of the source clip's length, from which it may fire (1 = the
    /// end of the clip). A looping clip takes it each time a pass reaches that point (2 =
    /// the end of the second pass); a clip that plays once, at that point or any frame
    /// later in which the conditions hold. None: as soon as the conditions hold. A
    /// transition needs conditions, an exit time or both; exit times are for states, not
    /// for kAnyState.
    std::optional<float> exitTime;
};

} // namespace gild
