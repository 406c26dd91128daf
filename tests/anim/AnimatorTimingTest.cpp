// When clip events fire and how fast clips advance: frames that jump past events, loops,
// the animator's speed, the game's time scale and unscaled time.

#include "AnimatorTestSupport.h"
#include "engine/Time.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// A 1 s clip played once, with events added out of time order.
AnimationClip EventClip(AnimatorTest& t) {
    AnimationClip clip("Show", 1);
    clip.AddEvent(0.7f, t.Note("c"));
    clip.AddEvent(0, t.Note("a"));
    clip.AddEvent(0.3f, t.Note("b"));
    // Shares its time with "b", and events at equal times keep the order in which they were added.
    clip.AddEvent(0.3f, t.Note("b2"));
    clip.AddEvent(1, t.Note("end"));
    return clip;
}

// Guards the events against both ways a frame can go wrong: skipping one it jumps over, and firing
// one twice when it ends exactly on it.
TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrderWhateverTheFrameSizes) {
    struct Case {
        const char* name;
        float speed;
        double step;
        int frames;
    };
    // Each case runs past the end of the 1 s clip: 90 frames of 1/60 s and 5 of 0.3 s give 1.5 s,
    // 12 of 0.1 s give 1.2 s, and 2 of 1/3 s at speed 4 give about 2.7 s. The surplus checks that
    // "end" does not repeat while the last frame is held.
    const Case cases[] = {
        {"small frames", 1, 1.0 / 60.0, 90},
        {"frames of 0.3 s", 1, 0.3, 5},
        {"one frame jumps past every event", 4, 1.0 / 3.0, 2},
        {"a frame lands exactly on events", 1, 0.1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Node* n = engine().CreateNode(c.name);
        auto* a = n->Add<Animator>();
        a->AddClip(EventClip(*this));
        a->SetSpeed(c.speed);
        RunFrames(c.frames, c.step);
        EXPECT_THAT(journal, ElementsAre("a", "b", "b2", "c", "end"));
        n->Destroy();
        RunFrames(1);
    }
}

// The second frame goes from 0.3 s to 0.6 s over an event at 0.5 s. The pose for 0.5 s (x = 50) is
// applied before the callback and the pose for 0.6 s (x = 60) after it, so a callback can rely on
// the node's position.
TEST_F(AnimatorTest, AnEventSeesTheClipAtItsTimeEvenWhenTheFrameJumpsPastIt) {
    AnimationClip move("Move", 1);
    move.Position().Key(0, {0, 0}).Key(1, {100, 0});
    // A value the clip cannot produce, which shows whether the event ran at all.
    float seen = -1;
    move.AddEvent(0.5f, [&] { seen = node->localPosition.x; });
    animator->AddClip(std::move(move));
    RunFrames(1, 0.3);
    RunFrames(1, 0.3);
    EXPECT_FLOAT_EQ(seen, 50);
    EXPECT_NEAR(node->localPosition.x, 60, 1e-3);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOnEveryPass) {
    AnimationClip pulse("Pulse", 0.5f);
    pulse.SetLoop().AddEvent(0, Note("start")).AddEvent(0.5f, Note("end"));
    animator->AddClip(std::move(pulse));
    animator->SetSpeed(3); // 1 s of clip per frame of 1/3 s: two passes per frame

    RunFrames(1, 1.0 / 3.0);
    // The frame ends exactly at 1 s, where the second pass ends and the third begins, so the third
    // "start" belongs to this frame.
    EXPECT_THAT(journal, ElementsAre("start", "end", "start", "end", "start"));
    journal.clear();
    RunFrames(1, 1.0 / 3.0);
    // That "start" has been fired already, so this frame opens with "end". Two passes give four
    // events, none lost or doubled at the boundary.
    EXPECT_THAT(journal, ElementsAre("end", "start", "end", "start"));

    journal.clear();
    animator->SetSpeed(1);
    // At speed 1, 60 frames are again 1 s of clip and must give the same sequence as the single
    // large frame.
    RunFrames(60);
    EXPECT_THAT(journal, ElementsAre("end", "start", "end", "start"));
}

// `Play` called from inside an event abandons the rest of the frame. The 0.1 s between the event
// at 0.2 s and the frame's end is not passed on to "Second", which stays at 0 and fires its own
// event at 0 in the next frame.
TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheOldOnesFrame) {
    AnimationClip first("First", 1);
    first.AddEvent(0.2f, [this] { animator->Play("Second"); });
    first.AddEvent(0.4f, Note("late"));
    animator->AddClip(std::move(first));
    AnimationClip second("Second", 1);
    second.AddEvent(0, Note("second"));
    animator->AddClip(std::move(second));

    RunFrames(1, 0.3);
    EXPECT_TRUE(animator->IsInState("Second"));
    EXPECT_EQ(animator->stateTime(), 0);
    EXPECT_TRUE(journal.empty());
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("second"));
}

// Both events fall due at 0.5 s in the same frame. Once the first has hidden the node, the second
// must not run on an inactive animator.
TEST_F(AnimatorTest, AnEventThatHidesTheAnimatorStopsItsPlayback) {
    AnimationClip hide("Hide", 0.5f);
    hide.AddEvent(0.5f, [this] { node->SetActive(false); });
    hide.AddEvent(0.5f, Note("after"));
    animator->AddClip(std::move(hide));
    RunFrames(2, 0.3);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_TRUE(journal.empty());
}

// The expected time is 0.5 s of real time multiplied by the speed and, unless unscaled time is
// used, by the time scale. The clip moves 100 units a second, so x has to be 100 times that
// figure.
TEST_F(AnimatorTest, SpeedTimeScaleAndUnscaledTimeDecideHowFastTheClipRuns) {
    struct Case {
        const char* name;
        float speed;
        float timeScale;
        bool unscaled;
        float expected; // clip seconds after 0.5 s of real time
    };
    const Case cases[] = {
        {"normal", 1, 1, false, 0.5f},
        {"double speed", 2, 1, false, 1.0f},
        {"speed 0 freezes", 0, 1, false, 0},
        {"time scale 0 freezes", 1, 0, false, 0},
        {"half time scale", 1, 0.5f, false, 0.25f},
        {"unscaled time ignores the time scale", 1, 0, true, 0.5f},
        {"speed 0 freezes unscaled time too", 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // The previous case may have left the scale at 0, so every case is built at normal scale
        // and sets its own afterwards.
        Time::SetScale(1);
        Node* n = engine().CreateNode(c.name);
        auto* a = n->Add<Animator>();
        AnimationClip clip("Run", 2);
        clip.Position().Key(0, {0, 0}).Key(2, {200, 0});
        clip.AddEvent(0, Note("start"));
        a->AddClip(std::move(clip));
        a->SetSpeed(c.speed);
        a->useUnscaledTime = c.unscaled;
        Time::SetScale(c.timeScale);
        RunFrames(30);
        EXPECT_NEAR(a->stateTime(), c.expected, 1e-4);
        EXPECT_NEAR(n->localPosition.x, c.expected * 100, 1e-2);
        EXPECT_EQ(journal.size(), c.expected > 0 ? 1u : 0u)
            << "a frozen clip fires nothing, not even its first event";
        n->Destroy();
        RunFrames(1);
    }
}

TEST_F(AnimatorTest, SpeedZeroKeepsThePoseAndResumesWhereItStopped) {
    AddIdleAndSpin();
    RunFrames(30);
    const float x = node->localPosition.x;
    animator->SetSpeed(0);
    RunFrames(30);
    EXPECT_EQ(node->localPosition.x, x);
    animator->SetBool("spin", true);
    RunFrames(1);
    EXPECT_TRUE(animator->IsInState("Spin")) << "transitions still follow the parameters";
    // The state changes but receives no time, so "Spin" stands at its beginning.
    EXPECT_EQ(animator->stateTime(), 0);
    animator->SetSpeed(1);
    RunFrames(30);
    // Counted from 0: the 30 frames spent at speed 0 are not made up for.
    EXPECT_NEAR(animator->stateTime(), 0.5, 1e-4);
}

} // namespace
} // namespace gild::test
