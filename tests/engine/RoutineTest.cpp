// Timed routines: when their steps run, what they wait for, and when they end.

#include "Recorder.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

using ::testing::ElementsAre;

// Runs coroutines on behaviours and checks on which frame each step happens and what ends them. A
// routine runs up to its first co_await inside StartRoutine, and the engine resumes it during
// later frames, so the tests alternate between RunFrames and a look at the journal. Runner writes
// its progress to a journal shared with the fixture; Runs instead notes the frame number at which
// a chain of waits ended, to compare routine waits with delayed calls.
class Runner : public Behaviour {
public:
    Journal* journal = nullptr;

    Routine Steps(double wait) {
        journal->push_back("step1");
        co_await Seconds(wait);
        journal->push_back("step2");
        co_await NextFrame();
        journal->push_back("step3");
    }
    Routine Forever() {
        for (;;) {
            journal->push_back("tick");
            co_await NextFrame();
        }
    }
    Routine RealWait(double seconds) {
        co_await RealSeconds(seconds);
        journal->push_back("real");
    }
    // The routine keeps the pointer and reads it again on later frames, so the flag has to outlive
    // the wait.
    Routine WaitFor(bool* flag) {
        co_await Until([flag] { return *flag; });
        journal->push_back("flag");
    }
    Routine Parent() {
        journal->push_back("parent-start");
        // The inner routine writes step1 immediately, and the outer one stays suspended until the
        // inner one has finished, including its NextFrame wait.
        co_await StartRoutine(Steps(0.1));
        journal->push_back("parent-end");
    }
    Routine Throws() {
        journal->push_back("before");
        // Moves the throw out of StartRoutine and into a later resume, where the engine has to
        // catch it.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
};

class Routines : public EngineFixture {
protected:
    void SetUp() override {
        // Comes first because engine() is needed on the next line.
        EngineFixture::SetUp();
        r = engine().CreateNode("r")->AddWith<Runner>([&](Runner& x) { x.journal = &j; });
    }
    Journal j;
    Runner* r = nullptr;
};

TEST_F(Routines, FirstStepRunsInsideStartRoutine) {
    RoutineHandle h = r->StartRoutine(r->Steps(0.5));
    EXPECT_THAT(j, ElementsAre("step1"));
    EXPECT_FALSE(h.done());
    RunFrames(29); // 0.483 s
    EXPECT_THAT(j, ElementsAre("step1"));
    RunFrames(1); // 0.5 s
    EXPECT_THAT(j, ElementsAre("step1", "step2"));
    RunFrames(1);
    EXPECT_THAT(j, ElementsAre("step1", "step2", "step3"));
    EXPECT_TRUE(h.done());
}

TEST_F(Routines, ZeroSecondsResumesNextFrame) {
    r->StartRoutine(r->Steps(0.0));
    RunFrames(1);
    EXPECT_THAT(j, ElementsAre("step1", "step2"));
}

TEST_F(Routines, EndWhenTheNodeIsDeactivatedAndStayEnded) {
    RoutineHandle h = r->StartRoutine(r->Forever());
    RunFrames(2);
    r->node().SetActive(false);
    EXPECT_TRUE(h.done());
    r->node().SetActive(true);
    RunFrames(3);
    // One tick inside StartRoutine and two from the frames. The three frames after reactivation
    // add none: the ended routine is not picked up again.
    EXPECT_EQ(std::count(j.begin(), j.end(), "tick"), 3);
}

TEST_F(Routines, EndWhenAParentIsDeactivated) {
    Node* parent = engine().CreateNode("parent");
    r->node().SetParent(parent);
    RoutineHandle h = r->StartRoutine(r->Forever());
    parent->SetActive(false);
    EXPECT_TRUE(h.done());
}

TEST_F(Routines, KeepRunningWhenOnlyTheBehaviourIsDisabled) {
    r->StartRoutine(r->Forever());
    r->SetEnabled(false);
    RunFrames(2);
    // Same count as in the deactivated case, but here both frames ran while the behaviour was
    // disabled.
    EXPECT_EQ(std::count(j.begin(), j.end(), "tick"), 3);
}

TEST_F(Routines, EndWithTheirNodeAndCanBeStopped) {
    RoutineHandle forever = r->StartRoutine(r->Forever());
    RoutineHandle steps = r->StartRoutine(r->Steps(1.0));
    r->StopRoutine(steps);
    EXPECT_TRUE(steps.done());
    r->node().Destroy();
    // Destroy takes effect within a frame, so the handle is checked after one has run. StopRoutine
    // above ends its routine at once.
    RunFrames(1);
    EXPECT_TRUE(forever.done());
    const size_t after = j.size();
    RunFrames(3);
    EXPECT_EQ(j.size(), after);
}

TEST_F(Routines, TimeScaleZeroHaltsGameWaitsButNotRealWaits) {
    r->StartRoutine(r->Steps(0.2));
    r->StartRoutine(r->RealWait(0.2));
    Time::SetScale(0);
    RunFor(1.0);
    EXPECT_THAT(j, ElementsAre("step1", "real"));
    Time::SetScale(1);
    // No game time passed at scale 0, so the full 0.2 s is still to go. At 1/60 s per frame step2
    // comes on frame 12 and step3 on 13, inside the 15 frames of 0.25 s.
    RunFor(0.25);
    EXPECT_THAT(j, ElementsAre("step1", "real", "step2", "step3"));
}

TEST_F(Routines, UntilWaitsForThePredicate) {
    bool flag = false;
    r->StartRoutine(r->WaitFor(&flag));
    RunFrames(5);
    EXPECT_TRUE(j.empty());
    flag = true;
    RunFrames(1);
    EXPECT_THAT(j, ElementsAre("flag"));
}

TEST_F(Routines, AwaitingAnotherRoutineWaitsForItsEnd) {
    RoutineHandle h = r->StartRoutine(r->Parent());
    RunFor(0.2);
    EXPECT_THAT(j, ElementsAre("parent-start", "step1", "step2", "step3", "parent-end"));
    EXPECT_TRUE(h.done());
}

TEST_F(Routines, AFailingRoutineEndsWithALogLine) {
    RoutineHandle h = r->StartRoutine(r->Throws());
    RunFrames(2);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Error, "boom"), 1);
}

TEST_F(Routines, ResumeInStartOrderAfterTheDelayedCalls) {
    Runner* other = engine().CreateNode("o")->AddWith<Runner>([&](Runner& x) { x.journal = &j; });
    r->StartRoutine(r->Forever());
    other->StartRoutine(other->Steps(0.0));
    r->CallLater([&] { j.push_back("call"); }, 0.0f);
    // Drops the first tick and step1, which were written inside StartRoutine. What remains is the
    // order within one frame: the delayed call first although it was requested last, then the
    // routines as they were started.
    j.clear();
    RunFrames(1);
    EXPECT_THAT(j, ElementsAre("call", "tick", "step2"));
}

// A wait ends on the frame whose clock first reaches it, whether the wait and the frame
// step are floats or doubles: 0.1 s at 0.02 s frames is 5 frames, 40 of them are 200.
struct DueCase {
    const char* name;
    float wait;
    double step;
    int repeats;
    int frames; // frames until the last wait ends
};
// Rounding makes these cases hard. 0.1f is slightly above 0.1 and 0.02f slightly below 0.02, so
// five frames add up to about 0.099999998 against a wait of 0.100000001; an exact comparison would
// need a sixth frame. The forty-fold row shows that such errors do not pile up over a chain. In
// the last rows 4.8 s times 60 is 288 frames, and three waits of 20 frames make 60.
const DueCase kDueCases[] = {
    {"tenth_at_fiftieths", 0.1f, 0.02, 1, 5},
    {"tenth_at_float_fiftieths", 0.1f, static_cast<double>(0.02f), 1, 5},
    {"forty_tenths", 0.1f, 0.02, 40, 200},
    {"one_frame", 0.02f, 0.02, 3, 3},
    {"cup_delay_at_sixtieths", 4.8f, 1.0 / 60.0, 1, 288},
    {"a_third_at_sixtieths", 1.0f / 3.0f, 1.0 / 60.0, 3, 60},
};

class Runs : public Behaviour {
public:
    int ended = 0;
    Routine Waits(float wait, int repeats) {
        for (int i = 0; i < repeats; ++i) {
            co_await Seconds(wait);
        }
        ended = static_cast<int>(Time::Frame());
    }
    // The delayed-call counterpart of Waits: each call schedules the next one only when it runs,
    // so the waits follow one another instead of overlapping. `left` counts down to 0, where the
    // frame is noted.
    void Chain(float wait, int left) {
        if (left == 0) {
            ended = static_cast<int>(Time::Frame());
            return;
        }
        CallLater([this, wait, left] { Chain(wait, left - 1); }, wait);
    }
};

class DueTimes : public EngineFixture, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueTimes, RoutineWaitsAndDelayedCallsEndOnTheFrameTheyAreDue) {
    const DueCase& c = GetParam();
    Runs* routine = engine().CreateNode("routine")->Add<Runs>();
    Runs* calls = engine().CreateNode("calls")->Add<Runs>();
    RunFrames(1, c.step);
    // Read between frames, so it is the number of the frame just run, and a wait of one frame ends
    // at start + 1.
    const int start = static_cast<int>(Time::Frame());
    routine->StartRoutine(routine->Waits(c.wait, c.repeats));
    calls->Chain(c.wait, c.repeats);
    // Two spare frames let a wait that ends late still record its frame, so a failure shows by how
    // much it was off.
    RunFrames(c.frames + 2, c.step);
    EXPECT_EQ(routine->ended - start, c.frames);
    EXPECT_EQ(calls->ended - start, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Steps, DueTimes, ::testing::ValuesIn(kDueCases),
                         [](const auto& c) { return std::string(c.param.name); });

} // namespace
} // namespace gild::test
