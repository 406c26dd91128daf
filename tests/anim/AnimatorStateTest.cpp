// The animator's state machine: bools, triggers, exit times, any-state transitions,
// Play, and restarting when its node is shown again.

#include "AnimatorTestSupport.h"
#include "engine/Log.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

using ::testing::ElementsAre;

// A parameter change takes effect when the animator next runs, not inside `SetBool`. The
// transition is taken at the start of that frame, so the whole frame counts toward the new state
// and its time is one `kFrame` rather than zero.
TEST_F(AnimatorTest, BoolSwitchesStateInTheAnimatorsNextFrame) {
    AddIdleAndSpin();
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetBool("spin", true);
    EXPECT_TRUE(animator->IsInState("Idle")) << "parameters are read when the animator runs";
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Spin"));
    EXPECT_NEAR(animator->stateTime(), kFrame, 1e-5) << "the frame plays in the new state";
    EXPECT_TRUE(animator->GetBool("spin")) << "a bool stays as set";

    RunFrames(5);
    EXPECT_TRUE(animator->IsInState("Spin"));
    animator->SetBool("spin", false);
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// Follows a trigger through its life: consumed by the transition it fires, kept while the playing
// state has no use for it, and withdrawn by `ResetTrigger`. The event at time 0 of "Flip" writes
// one journal entry for each entry into that state.
TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumedByIt) {
    // "Idle" is added first and no default is named, so the animator starts in it.
    animator->AddClip(AnimationClip("Idle", 1).SetLoop());
    AnimationClip flip("Flip", 0.5f);
    flip.AddEvent(0, Note("flip"));
    animator->AddClip(std::move(flip));
    animator->AddTransition(
        {.from = "Idle", .to = "Flip", .conditions = {Condition::Trigger("flip")}});
    animator->AddTransition({.from = "Flip", .to = "Idle", .exitTime = 1.0f});

    animator->SetTrigger("flip");
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Flip"));
    EXPECT_FALSE(animator->IsTriggerSet("flip")) << "the transition resets its trigger";
    RunFrames(2);
    EXPECT_TRUE(animator->IsInState("Flip")) << "a consumed trigger does not fire again";

    // Set while no transition of the playing state tests it: it waits until one does.
    animator->SetTrigger("flip");
    // "Flip" has played three frames of 1/60 s, or 0.05 s. This frame brings it to 0.35 s, short
    // of its 0.5 s; the next reaches 0.65 s and takes the exit.
    RunFrames(1, 0.3);
    EXPECT_TRUE(animator->IsInState("Flip"));
    RunFrames(1, 0.3);
    EXPECT_TRUE(animator->IsInState("Idle")) << "Flip ended";
    EXPECT_TRUE(animator->IsTriggerSet("flip"));
    // The waiting trigger is used one frame after the return to "Idle", not in the frame that left
    // "Flip".
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Flip"));
    EXPECT_FALSE(animator->IsTriggerSet("flip"));
    EXPECT_THAT(journal, ElementsAre("flip", "flip"));

    animator->SetTrigger("flip");
    animator->ResetTrigger("flip");
    // Longer than the 0.5 s of "Flip", so the animator gets back to "Idle", where a trigger still
    // set would send it off again.
    RunFor(0.6);
    EXPECT_TRUE(animator->IsInState("Idle")) << "a reset trigger fires nothing";
}

// Two frames of 0.3 s make 0.6 s against a clip of 0.5 s. The last 0.1 s is spent in "Idle"
// instead of being lost, which keeps chained clips in step with the clock at low frame rates.
TEST_F(AnimatorTest, ExitTimeReturnsToTheDefaultStateAndKeepsTheTimeLeftOver) {
    animator->AddClip(AnimationClip("Idle", 1).SetLoop());
    AnimationClip move("Move", 0.5f);
    move.Position().Key(0, {0, 0}).Key(0.5f, {100, 0});
    animator->AddClip(std::move(move));
    animator->AddTransition({.from = "Move", .to = "Idle", .exitTime = 1.0f});

    animator->Play("Move");
    RunFrames(1, 0.3);
    EXPECT_TRUE(animator->IsInState("Move"));
    RunFrames(1, 0.3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_NEAR(animator->stateTime(), 0.1, 1e-5);
    // The frame jumped past the last key, yet its value was still written before the change of
    // state. "Idle" has no position track, so nothing overwrites it.
    EXPECT_FLOAT_EQ(node->localPosition.x, 100) << "the clip was left at its last frame";
}

// An exit time is a fraction of the clip's length, and a condition beside it must hold as well.
// For "Show", 1.0 means 0.2 s; for "Idle", 0.5 means 0.5 s.
TEST_F(AnimatorTest, ExitTimeWithAConditionWaitsAtTheEndOfAClipPlayedOnce) {
    animator->AddClip(AnimationClip("Idle", 1).SetLoop());
    animator->AddClip(AnimationClip("Show", 0.2f));
    animator->AddTransition({.from = "Idle", .to = "Show", .exitTime = 0.5f});
    animator->AddTransition({.from = "Show",
                             .to = "Idle",
                             .conditions = {Condition::IsTrue("done")},
                             .exitTime = 1.0f});

    RunFrames(1, 0.3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // "Idle" goes from 0.3 s to 0.6 s here and so crosses its exit point without landing on it.
    RunFrames(1, 0.3);
    EXPECT_TRUE(animator->IsInState("Show")) << "a loop leaves when a pass reaches 0.5";
    RunFor(1.0);
    EXPECT_TRUE(animator->IsInState("Show"));
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.2f) << "it holds its last frame";
    // The exit time was passed long ago; holding at the end still counts as having reached it, so
    // the condition alone decides now.
    animator->SetBool("done", true);
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// A transition from any state also applies to the state it leads to. A bool that stays true would
// then restart its state in every frame, so re-entry is reserved for triggers, which are used up
// by firing.
TEST_F(AnimatorTest, AnyStateTransitionsRestartOnlyOnATrigger) {
    animator->AddClip(AnimationClip("Idle", 1).SetLoop());
    animator->AddClip(AnimationClip("Level", 1).SetLoop());
    animator->AddClip(AnimationClip("Basket", 1).SetLoop());
    animator->AddTransition(
        {.from = Animator::kAnyState, .to = "Level", .conditions = {Condition::Trigger("level")}});
    animator->AddTransition(
        {.from = Animator::kAnyState, .to = "Basket", .conditions = {Condition::IsTrue("basket")}});

    animator->SetBool("basket", true);
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Basket"));
    RunFrames(10);
    // Eleven frames: the one that entered "Basket" and the ten after it. A restart in each frame
    // would leave the time at one frame.
    EXPECT_NEAR(animator->stateTime(), 11 * kFrame, 1e-5) << "a held bool does not restart";

    // "basket" is still true, so both transitions could be taken in this frame; the one added
    // first wins.
    animator->SetTrigger("level");
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Level"));
    // Left true, the bool would pull the animator out of "Level" again in the next frame.
    animator->SetBool("basket", false);
    RunFrames(10);
    animator->SetTrigger("level");
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Level"));
    EXPECT_NEAR(animator->stateTime(), kFrame, 1e-5) << "a trigger restarts its own state";
}

TEST_F(AnimatorTest, PlayStartsAStateFromItsBeginningEvenWhenItIsPlaying) {
    AddIdleAndSpin();
    // Thirty frames are half of the "Idle" clip, which puts x near 5, so the zeros below can come
    // only from the restart.
    RunFrames(30);
    EXPECT_TRUE(animator->Play("Idle"));
    EXPECT_EQ(animator->stateTime(), 0);
    EXPECT_FLOAT_EQ(node->localPosition.x, 0) << "the first frame is written at once";
    EXPECT_TRUE(animator->Play("Spin"));
    EXPECT_TRUE(animator->IsInState("Spin"));

    // An unknown name returns false, logs a warning and leaves the playing state alone.
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_TRUE(animator->IsInState("Spin"));
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "no clip 'Nowhere'"), 1);
}

// The reset belongs to enabling: the state, its time and the parameters are checked right after
// `SetActive(true)`, before a frame has run. A bool set before hiding therefore has to be set
// again after showing.
TEST_F(AnimatorTest, HidingAndShowingRestartsFromTheDefaultStateWithFreshParameters) {
    AddIdleAndSpin();
    animator->SetBool("spin", true);
    RunFrames(20);
    ASSERT_TRUE(animator->IsInState("Spin"));

    node->SetActive(false);
    RunFrames(5);
    node->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->stateTime(), 0);
    EXPECT_FALSE(animator->GetBool("spin"));
    EXPECT_FLOAT_EQ(node->localPosition.x, 0);
    // A "spin" that had survived would switch the state in the first of these frames.
    RunFrames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));

    // Switching the animator itself off and on does the same.
    animator->SetBool("spin", true);
    RunFrames(3);
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->GetBool("spin"));
}

// The exception to the reset on enabling: what the scene's builder sets before the first start is
// kept, otherwise a scene could not be built with an animation already requested.
TEST_F(AnimatorTest, ParametersSetWhileTheSceneIsBuiltSurviveItsFirstStart) {
    Animator* built = nullptr;
    LoadScene([&](Engine& e) {
        built = e.CreateNode("Line")->Add<Animator>();
        built->AddClip(AnimationClip("Idle", 1).SetLoop());
        built->AddClip(AnimationClip("Win", 1).SetLoop());
        built->AddTransition(
            {.from = "Idle", .to = "Win", .conditions = {Condition::IsTrue("win")}});
        built->SetDefaultState("Idle");
        built->SetBool("win", true);
    });
    // The start itself enters the default state even though "win" is true; the transition needs a
    // running frame.
    EXPECT_TRUE(built->IsInState("Idle"));
    RunFrames(2);
    EXPECT_TRUE(built->IsInState("Win"));
}

// Refused calls return false or log a warning, and the two valid clips with their "spin"
// transitions go on working as before.
TEST_F(AnimatorTest, MisuseIsReportedAndChangesNothing) {
    AddIdleAndSpin();
    // Names identify states, so a second "Idle" and an empty name are both turned down.
    EXPECT_FALSE(animator->AddClip(AnimationClip("Idle", 2)));
    EXPECT_FALSE(animator->AddClip(AnimationClip("", 2)));
    EXPECT_FALSE(animator->AddTransition({.from = "Idle", .to = "Gone", .exitTime = 1.0f}));
    EXPECT_FALSE(animator->AddTransition({.from = "Idle", .to = "Spin"}))
        << "neither a condition nor an exit time";
    // From any state an exit time alone is not enough; a condition is required.
    EXPECT_FALSE(
        animator->AddTransition({.from = Animator::kAnyState, .to = "Spin", .exitTime = 1.0f}));
    EXPECT_FALSE(animator->AddTransition(
        {.from = "Spin", .to = "Idle", .conditions = {Condition::Trigger("spin")}}))
        << "'spin' is a bool";

    // "spin" is already known as a bool, so this is reported and does not make it true, as the
    // check on `GetBool` below shows.
    animator->SetTrigger("spin");
    animator->SetBool("nosuch", true);
    animator->SetBool("nosuch", true);
    EXPECT_FALSE(animator->GetBool("nosuch"));
    EXPECT_FALSE(animator->GetBool("spin"));
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "'nosuch'"), 1) << "once per name";
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "'spin' is not a trigger"), 1);

    // A negative speed is clamped to 0: clips do not run backwards.
    animator->SetSpeed(-2);
    EXPECT_EQ(animator->speed(), 0);
    RunFrames(2);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

} // namespace
} // namespace gild::test
