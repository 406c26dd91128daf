/*
 * Checks a displayed number that runs toward a target over several frames instead of jumping.
 * Setting a target clamps it and starts a count, advancing moves the current value with a growing
 * step, and landing sets it exactly and calls the receiver once. The same object formats its value
 * and writes it into bound texts while it changes. Most tests drive it through one helper that
 * advances at a fixed frame time and checks the direction on the way.
 */
#include <engine/Behaviour.h>
#include <engine/Log.h>
#include <engine/ui/Text.h>
#include <slotkit/VexaNumber.h>

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace {

using Vexa::VexaNumber;
using Type = VexaNumber::IncType;

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGoldMax = 10000000000.0;

// Frames until the count lands, advancing at 60 frames per second; checks on the way that
// every frame moves toward the target without passing it.
int FramesToLand(VexaNumber& n) {
    int frames = 0;
    // The frame limit ends the loop if a count never lands, so the test fails on its expectations
    // instead of hanging.
    while (n.InChange() && frames < 10000) {
        const double before = n.Current();
        n.Advance(kFrame);
        ++frames;
        // The target is read after the step because a receiver may set a new one during it.
        const double target = n.Target();
        // The landing frame is left out: there the current value equals the target, so the test
        // for staying on the same side would fail.
        if (n.InChange()) {
            EXPECT_LT(std::abs(target - n.Current()), std::abs(target - before))
                << "frame " << frames << " does not approach " << target;
            EXPECT_EQ(before < target, n.Current() < target) << "passed the target while counting";
        }
    }
    return frames;
}

// The step starts at 1 and grows by e^age with age 6 x the elapsed time: a few frames
// for small differences, about 1.5 s for a million, about 3 s across the whole balance.
TEST(VexaNumber, CountLandsExactlyAfterTheAcceleratingSteps) {
    struct Row {
        double from, to;
        int frames;
    };
    // In the first frame the age is 6/60 = 0.1 and the step grows from 1 to 1 + e^0.1, about
    // 2.105. That covers a distance of 2 in one frame but not 2.2. The second step is about 3.33,
    // which makes 5.43 in all and covers 5. A distance of 0 still takes one frame, and counting
    // down takes as long as counting up.
    const Row rows[] = {
        {0, 1, 1},          {0, 2, 1},       {0, 2.2, 2},       {0, 5, 2},    {0, 100, 11},
        {500, 400, 11},     {1000, 1000, 1}, {1000, 25000, 55}, {0, 1e6, 92}, {1000, kGoldMax, 184},
        {kGoldMax, 0, 184},
    };
    for (const Row& r : rows) {
        VexaNumber n(Type::VALUE, "#,##0", 0, kGoldMax, r.from);
        n.ChangeTo(r.to);
        EXPECT_TRUE(n.InChange());
        EXPECT_EQ(FramesToLand(n), r.frames) << r.from << " -> " << r.to;
        EXPECT_FALSE(n.InChange());
        // Plain equality on doubles is meant: the last step must end on the target itself, not on
        // a sum of steps near it.
        EXPECT_EQ(n.Current(), r.to) << "lands exactly";
    }
}

TEST(VexaNumber, TargetsAreClampedIntoTheBounds) {
    struct Row {
        double target, expected;
    };
    const Row rows[] = {
        {-5, 0},
        {kGoldMax * 2, kGoldMax},
        {std::numeric_limits<double>::infinity(), kGoldMax},
        {-std::numeric_limits<double>::infinity(), 0},
        {1234.5, 1234.5},
    };
    for (const Row& r : rows) {
        VexaNumber n(Type::VALUE, "#,##0", 0, kGoldMax, 1000);
        n.ChangeTo(r.target);
        EXPECT_EQ(n.Target(), r.expected) << r.target;
        FramesToLand(n);
        EXPECT_EQ(n.Current(), r.expected) << r.target;
    }
    VexaNumber deltas(Type::VALUE, "#,##0", 0, 100, 50);
    // Deltas apply to the target and not to the current value, which stays at 50 here: 80, then
    // 110 clamped to 100, then -150 clamped to 0.
    deltas.ChangeDelta(30);
    deltas.ChangeDelta(30);
    EXPECT_EQ(deltas.Target(), 100) << "deltas add up, then clamp";
    deltas.ChangeDelta(-250);
    EXPECT_EQ(deltas.Target(), 0);
}

TEST(VexaNumber, NotANumberTargetIsRefused) {
    gild::Log::Init({}, false);
    gild::Log::StartCapture();
    VexaNumber n(Type::VALUE, "#,##0", 0, kGoldMax, 1000);
    // NaN compares false with both bounds, so clamping by comparison would let it through, and a
    // count toward it could never land. A refused target leaves an idle number idle and a running
    // count on its way to 2000.
    n.ChangeTo(std::nan(""));
    EXPECT_FALSE(n.InChange());
    EXPECT_EQ(n.Target(), 1000);
    n.ChangeTo(2000);
    n.ChangeDelta(std::nan(""));
    EXPECT_EQ(n.Target(), 2000);
    FramesToLand(n);
    EXPECT_EQ(n.Current(), 2000);
    EXPECT_EQ(gild::Log::CountCaptured(gild::LogLevel::Error, "not a number"), 2);
}

// Retargeting keeps the grown step: the rest of the way takes fewer frames than a fresh
// count over the same distance, and still lands exactly.
TEST(VexaNumber, RetargetingKeepsTheStep) {
    VexaNumber n(Type::VALUE, "#,##0", 0, kGoldMax, 0);
    n.ChangeTo(1e6);
    // Sixty frames are one second, well short of the 92 that a million takes, so the count is
    // still running with a large step when it gets its new target.
    for (int i = 0; i < 60; ++i) {
        n.Advance(kFrame);
    }
    ASSERT_TRUE(n.InChange());
    const double reached = n.Current();
    n.ChangeTo(5e6);
    const int rest = FramesToLand(n);
    EXPECT_EQ(n.Current(), 5e6);

    // Starts at the value reached above, so both counts cover the same distance and differ only in
    // the step they begin with.
    VexaNumber fresh(Type::VALUE, "#,##0", 0, kGoldMax, reached);
    fresh.ChangeTo(5e6);
    EXPECT_LT(rest, FramesToLand(fresh));

    // Retargeting back below the current value turns the count around.
    n.ChangeTo(2e6);
    // The number stands at 5e6, so both targets count down, and the second takes over after one
    // frame.
    n.Advance(kFrame);
    n.ChangeTo(1e6);
    FramesToLand(n);
    EXPECT_EQ(n.Current(), 1e6);
}

struct Listener : gild::Behaviour {};

TEST(VexaNumber, ReceiverRunsOnceWhenACountLands) {
    VexaNumber n(Type::VALUE, "#,##0", 0, kGoldMax, 10);
    auto owner = std::make_unique<Listener>();
    std::vector<gild::Node*> calls;
    // A made-up address that is only passed through and compared, never dereferenced.
    auto* parameter = reinterpret_cast<gild::Node*>(0x1234);
    n.SetReceiver(
        owner.get(), [&](gild::Node* p) { calls.push_back(p); }, parameter);

    n.ChangeTo(5000);
    FramesToLand(n);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], parameter);
    n.Advance(kFrame);
    EXPECT_EQ(calls.size(), 1u) << "an idle number calls nobody";

    n.ChangeTo(10); // a count down ends the same way
    FramesToLand(n);
    EXPECT_EQ(calls.size(), 2u);

    n.ChangeTo(10); // no distance: lands on the next frame, still one call
    n.Advance(kFrame);
    EXPECT_EQ(calls.size(), 3u);

    // The number outlives its receiver's owner and has to notice that before calling, since the
    // callback itself is still stored.
    owner.reset();
    n.ChangeTo(20);
    FramesToLand(n);
    EXPECT_EQ(calls.size(), 3u) << "a destroyed receiver is not called";
}

TEST(VexaNumber, ReceiverMayStartTheNextCount) {
    VexaNumber n(Type::VALUE, "#,##0", 0, kGoldMax, 0);
    int calls = 0;
    // With a null owner the callback still runs; no lifetime is tied to it.
    n.SetReceiver(
        nullptr,
        [&](gild::Node*) {
            // Only the first landing starts another count, or the calls would go on without end.
            // The new target is set inside Advance, so the number is still in change afterwards
            // and the helper runs on through the second count.
            if (++calls == 1) {
                n.ChangeTo(200);
            }
        },
        nullptr);
    n.ChangeTo(100);
    FramesToLand(n);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n.Current(), 200);
}

TEST(VexaNumber, DisplayForms) {
    struct Row {
        Type type;
        const char* format;
        double max, current;
        const char* text;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Plain values are rounded, 1234.5 to 1,235, but times are cut, 59.9 to 59S. A time shows its
    // two largest units: 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, and the last two
    // are dropped. Seconds beyond the int32 range, infinity included, show as the lowest int32. A
    // type outside the named ones gives an empty text.
    const Row rows[] = {
        {Type::VALUE, "#,##0", kGoldMax, 1234567, "1,234,567"},
        {Type::VALUE, "#,##0", kGoldMax, 1234.5, "1,235"},
        {Type::VALUE, "#,##0.00", kGoldMax, 1234.5, "1,234.50"},
        {Type::VALUEwithMAX, "#,##0", 10, 5, "5 / 10"},
        {Type::VALUEwithMAX, "#,##0", 25000, 1500, "1,500 / 25,000"},
        {Type::TIME, "#,##0", kGoldMax, 59, "59S"},
        {Type::TIME, "#,##0", kGoldMax, 59.9, "59S"},
        {Type::TIME, "#,##0", kGoldMax, 60, "1M 0S"},
        {Type::TIME, "#,##0", kGoldMax, 3600, "1H 0M"},
        {Type::TIME, "#,##0", kGoldMax, 86400, "1D 0H"},
        {Type::TIME, "#,##0", kGoldMax, 90061, "1D 1H"},
        {Type::TIME, "#,##0", inf, inf, "-2147483648S"},
        {Type::TIME, "#,##0", kGoldMax, 1e10, "-2147483648S"},
        {Type::NONE, "#,##0", kGoldMax, 5, ""},
        {static_cast<Type>(7), "#,##0", kGoldMax, 5, ""},
    };
    for (const Row& r : rows) {
        const VexaNumber n(r.type, r.format, 0, r.max, r.current);
        EXPECT_EQ(n.ToString(), r.text) << r.current;
    }
}

TEST(VexaNumber, DefaultsAndRatios) {
    VexaNumber n;
    EXPECT_EQ(n.Type(), Type::VALUEwithMAX);
    EXPECT_EQ(n.Max(), 1);
    EXPECT_EQ(n.ToString(), "0 / 1");
    VexaNumber bar(Type::VALUE, "#,##0", 100, 300, 150);
    bar.ChangeTo(250);
    // The ratio is measured from the minimum: (150 - 100) / (300 - 100) = 0.25, and for the target
    // 150 / 200 = 0.75.
    EXPECT_FLOAT_EQ(bar.Ratio(), 0.25f);
    EXPECT_FLOAT_EQ(bar.TargetRatio(), 0.75f);
    // Minimum and maximum now coincide, so the ratio would divide by zero; 0 is returned instead.
    bar.MaxSet(100);
    EXPECT_EQ(bar.Ratio(), 0.0f) << "an empty range has no ratio";
    EXPECT_EQ(bar.TargetRatio(), 0.0f);
}

TEST(VexaNumber, RefusedPatternFallsBackAndIsLogged) {
    gild::Log::Init({}, false);
    gild::Log::StartCapture();
    const VexaNumber n(Type::VALUE, "D2", 0, kGoldMax, 1234);
    EXPECT_EQ(n.ToString(), "1,234");
    // One entry covers both construction and formatting.
    EXPECT_EQ(gild::Log::CountCaptured(gild::LogLevel::Error, "\"D2\""), 1);
}

TEST(VexaNumber, BoundTextFollowsTheCount) {
    gild::Text text;
    VexaNumber n(Type::VALUE, "#,##0", 0, kGoldMax, 1000);
    n.AddUIText(&text);
    EXPECT_EQ(text.text(), "1,000") << "written when bound";
    text.SetText("touched");
    n.Advance(kFrame);
    EXPECT_EQ(text.text(), "touched") << "an idle number does not rewrite";
    n.ChangeTo(1005);
    n.Advance(kFrame);
    // The first step is about 2.105, so the value is 1002.105 and is shown rounded.
    EXPECT_EQ(text.text(), "1,002");
    FramesToLand(n);
    EXPECT_EQ(text.text(), "1,005");

    auto gone = std::make_unique<gild::Text>();
    // The text is destroyed while still bound, so the number must tell that it is gone before the
    // next write, and the count must land all the same.
    n.AddUIText(gone.get());
    gone.reset();
    n.ChangeTo(2000);
    FramesToLand(n); // the destroyed text is not written
    EXPECT_EQ(n.Current(), 2000);
}

} // namespace
