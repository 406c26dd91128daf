// Delayed and repeating calls on the game clock.

#include "Recorder.h"
#include "engine/Time.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

using ::testing::ElementsAre;

// Checks when delayed and repeating calls run, in which order, and what cancels them. The methods
// of Caller append the node's name and the operation to a journal owned by the fixture, so one
// list shows the order across several nodes. A test makes its callers, schedules calls, moves the
// game clock by frames or seconds and compares the journal.
class Caller : public Behaviour {
public:
    Journal* journal = nullptr;
    void Ping() { journal->push_back(node().name() + ":ping"); }
    void Pong() { journal->push_back(node().name() + ":pong"); }
    // The entry is written before the cancelling, so the journal shows that the call ran even
    // though it removes its own repetition.
    void StopAll() {
        journal->push_back(node().name() + ":stop");
        CancelCalls();
    }
};

class Calls : public EngineFixture {
protected:
    Caller* MakeCaller(const std::string& name) {
        return engine().CreateNode(name)->AddWith<Caller>([&](Caller& c) { c.journal = &j; });
    }
    Journal j;
};

TEST_F(Calls, FireOnceAtTheirDueTimeOnTheGameClock) {
    Caller* c = MakeCaller("c");
    c->CallLater(&Caller::Ping, 0.5f);
    // A frame lasts 1/60 s, so 29 frames reach 0.483 s and the thirtieth lands exactly on 0.5 s.
    RunFrames(29); // 0.483 s
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(c->IsCallPending(&Caller::Ping));
    RunFrames(1); // 0.5 s: due now
    EXPECT_THAT(j, ElementsAre("c:ping"));
    EXPECT_FALSE(c->IsCallPending(&Caller::Ping));
    RunFor(1.0);
    EXPECT_EQ(j.size(), 1u);
}

TEST_F(Calls, EqualDueTimesRunInSchedulingOrder) {
    Caller* a = MakeCaller("a");
    Caller* b = MakeCaller("b");
    b->CallLater(&Caller::Ping, 0.25f);
    a->CallLater(&Caller::Ping, 0.25f);
    b->CallLater(&Caller::Pong, 0.25f);
    // Scheduled last but due first, so it leads the journal. The three calls at 0.25 s follow in
    // the order they were scheduled, not grouped by node.
    a->CallLater(&Caller::Pong, 0.1f);
    RunFor(0.3);
    EXPECT_THAT(j, ElementsAre("a:pong", "b:ping", "a:ping", "b:pong"));
}

TEST_F(Calls, StillFireWhileTheNodeIsInactive) {
    Caller* c = MakeCaller("c");
    c->CallLater(&Caller::Ping, 0.1f);
    c->node().SetActive(false);
    RunFor(0.2);
    EXPECT_THAT(j, ElementsAre("c:ping"));
}

TEST_F(Calls, NeverFireAfterDestroy) {
    Caller* c = MakeCaller("c");
    Caller* killer = MakeCaller("killer");
    // Frames fall at 0.083 s and 0.1 s, so the killer, due at 0.09 s, acts in the sixth frame,
    // ahead of this call.
    c->CallLater(&Caller::Ping, 0.1f);
    c->CallRepeating(&Caller::Pong, 0.0f, 0.05f);
    // Destroyed in the frame the calls come due, before the call phase.
    killer->CallLater([c] { c->node().Destroy(); }, 0.09f);
    RunFor(0.5);
    // Only the ping is ruled out: the repeating pong starts at 0 s and may run before the node is
    // destroyed.
    for (const auto& e : j) {
        EXPECT_NE(e, "c:ping");
    }
    // An empty scheduler shows that the repeating call was removed as well, not merely skipped.
    EXPECT_EQ(engine().scheduler().pending(), 0u);
}

TEST_F(Calls, RepeatingCallsKeepTheirPeriodAndCancelByOperation) {
    Caller* c = MakeCaller("c");
    c->CallRepeating(&Caller::Ping, 0.1f, 0.2f);
    // Due far beyond the end of the test; it is there to stay pending while the other operation is
    // cancelled.
    c->CallLater(&Caller::Pong, 10.0f);
    // Runs to 0.71 s, past the due times 0.1, 0.3, 0.5 and 0.7, which makes four calls. The extra
    // 0.01 s keeps rounding from losing the last one.
    RunFor(0.1 + 0.2 * 3 + 0.01, 0.01);
    EXPECT_EQ(std::count(j.begin(), j.end(), "c:ping"), 4);
    c->CancelCall(&Caller::Ping);
    EXPECT_FALSE(c->IsCallPending(&Caller::Ping));
    EXPECT_TRUE(c->IsCallPending(&Caller::Pong)) << "other operations stay scheduled";
    RunFor(1.0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "c:ping"), 4);
}

TEST_F(Calls, ACallCanCancelEveryCallOfItsBehaviour) {
    Caller* c = MakeCaller("c");
    c->CallRepeating(&Caller::StopAll, 0.1f, 0.1f);
    c->CallLater(&Caller::Ping, 0.1f); // same due time, scheduled after: cancelled first
    RunFor(1.0);
    // A single entry after a full second proves two things: the repetition ended from inside its
    // own call, and the ping due at the same time was dropped.
    EXPECT_THAT(j, ElementsAre("c:stop"));
    EXPECT_FALSE(c->IsCallPending());
}

TEST_F(Calls, ZeroDelayWaitsForTheNextFrame) {
    Caller* c = MakeCaller("c");
    c->CallLater(
        [&] {
            j.push_back("first");
            // Already due when it is scheduled, yet it must wait a frame; otherwise a call that
            // reschedules itself with no delay could keep one frame from ending.
            c->CallLater([&] { j.push_back("second"); }, 0.0f);
        },
        0.0f);
    RunFrames(1);
    EXPECT_THAT(j, ElementsAre("first"));
    RunFrames(1);
    EXPECT_THAT(j, ElementsAre("first", "second"));
}

TEST_F(Calls, TimeScaleZeroHaltsCallsAndResumesWhereItStopped) {
    Caller* c = MakeCaller("c");
    c->CallLater(&Caller::Ping, 0.5f);
    RunFor(0.25);
    Time::SetScale(0);
    RunFor(5.0);
    EXPECT_TRUE(j.empty());
    Time::SetScale(1);
    // The 5 s at scale 0 count for nothing, so the wait goes on from 0.25 s: this step reaches
    // 0.45 s and the next 0.55 s, past the 0.5 s due time.
    RunFor(0.2);
    EXPECT_TRUE(j.empty());
    RunFor(0.1);
    EXPECT_THAT(j, ElementsAre("c:ping"));
}

TEST_F(Calls, TimeScaleStretchesTheWait) {
    Caller* c = MakeCaller("c");
    Time::SetScale(0.5f);
    c->CallLater(&Caller::Ping, 1.0f);
    // At half speed 1.9 s are 0.95 s of game time, just short of the delay; the next 0.15 s bring
    // it to 1.025 s.
    RunFor(1.9);
    EXPECT_TRUE(j.empty());
    RunFor(0.15);
    EXPECT_THAT(j, ElementsAre("c:ping"));
}

} // namespace
} // namespace gild::test
