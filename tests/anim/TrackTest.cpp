// Keyframe interpolation, and tracks written into UI components by an animator.

#include "AnimatorTestSupport.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gmock/gmock.h>

namespace gild::test {
namespace {

// Tests keyframes first alone and then through an animator. The interpolation tests add keys to an
// AnimationTrack and sample it at chosen times, with no engine. The AnimatorTest ones build a
// clip, hand it to the animator, step frames of a known length and read the nodes and components
// it wrote to. Their expected values follow from the time added up so far, so adding or resizing a
// RunFrames call shifts every check after it.
float SampleFloat(const AnimationTrack& track, float t) {
    return std::get<float>(track.Sample(t));
}

TEST(TrackInterpolation, EasesShapeTheWayBetweenTwoKeys) {
    struct Case {
        Ease ease;
        float time;
        float expected;
    };
    // Keys: 0 at 1 s, 10 at 3 s.
    const Case cases[] = {
        {Ease::Linear, 0, 0},          {Ease::Linear, 1, 0},
        {Ease::Linear, 1.5f, 2.5f},    {Ease::Linear, 2, 5},
        {Ease::Linear, 3, 10},         {Ease::Linear, 9, 10},
        {Ease::Step, 1.5f, 0},         {Ease::Step, 2.99f, 0},
        {Ease::Step, 3, 10},           {Ease::EaseIn, 2, 2.5f},
        {Ease::EaseIn, 1.5f, 0.625f},  {Ease::EaseOut, 2, 7.5f},
        {Ease::EaseOut, 2.5f, 9.375f}, {Ease::EaseInOut, 1.5f, 1.5625f},
        {Ease::EaseInOut, 2, 5},       {Ease::EaseInOut, 2.5f, 8.4375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.time);
        AnimationTrack track("", TrackProperty::Opacity);
        track.AddKey({3, 10.0f});
        // A key's ease shapes the segment that starts at it, so the tested ease goes on the key at
        // 1 s.
        track.AddKey({1, 0.0f, c.ease}); // added out of order on purpose
        EXPECT_NEAR(SampleFloat(track, c.time), c.expected, 1e-5);
    }
}

TEST(TrackInterpolation, KeysOfTheSameTimeJumpAndEachSegmentUsesItsOwnEase) {
    AnimationTrack track("", TrackProperty::Position);
    track.AddKey({0, Vec3{0, 0, 0}});
    // This key ends the first segment and starts one of no length, so its Step must show nowhere:
    // 0.5 s is still blended, and 1.5 s is blended from the next key.
    track.AddKey({1, Vec3{10, 20, 0}, Ease::Step});
    track.AddKey({1, Vec3{100, 0, 0}});
    track.AddKey({2, Vec3{200, 0, 0}});
    EXPECT_EQ(std::get<Vec3>(track.Sample(0.5f)), (Vec3{5, 10, 0}));
    EXPECT_EQ(std::get<Vec3>(track.Sample(1)), (Vec3{100, 0, 0})) << "the later key wins";
    EXPECT_EQ(std::get<Vec3>(track.Sample(1.5f)), (Vec3{150, 0, 0}));
}

TEST(TrackInterpolation, FlagsAndSpritesChangeAtTheirKeys) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    AnimationTrack frames("", TrackProperty::Sprite);
    // Sprites and flags cannot be blended: even with a Linear ease the old value holds until the
    // next key's time.
    frames.AddKey({0, SpriteRef(a), Ease::Linear});
    frames.AddKey({1, SpriteRef(b)});
    EXPECT_EQ(std::get<SpriteRef>(frames.Sample(0.99f)), a);
    EXPECT_EQ(std::get<SpriteRef>(frames.Sample(1)), b);

    AnimationTrack active("", TrackProperty::Active);
    active.AddKey({0, false});
    active.AddKey({0.5f, true});
    EXPECT_FALSE(std::get<bool>(active.Sample(0.49f)));
    EXPECT_TRUE(std::get<bool>(active.Sample(0.5f)));

    active.AddKey({2, 1.0f});
    EXPECT_EQ(active.keys().size(), 2u) << "a value of the wrong type is refused";
}

TEST_F(AnimatorTest, ColourOpacityFillAndSpriteFramesAreWrittenIntoImages) {
    Node* coin = node->CreateChild("Coin");
    auto* image = coin->Add<Image>();
    Node* glow = node->CreateChild("Glow");
    auto* glowImage = glow->Add<Image>();
    auto* group = glow->Add<CanvasGroup>();
    std::vector<SpriteRef> frames;
    for (int i = 0; i < 3; ++i) {
        frames.push_back(std::make_shared<Sprite>());
    }

    AnimationClip clip("Shine", 1);
    clip.GraphicColor("Coin").Key(0, Color::Red).Key(1, Color::Blue);
    clip.Opacity("Coin").Key(0, 1).Key(1, 0);
    clip.Opacity("Glow").Key(0, 0).Key(1, 1);
    clip.FillAmount("Coin").Key(0, 0).Key(1, 2);
    // The frames start at 0, 0.25 and 0.5 s, so 0.3 s shows the second and 0.6 s the third.
    clip.SpriteFrames("Coin", frames, 0.25f);
    animator->AddClip(std::move(clip));

    // No frame has run yet: adding the clip already writes its values at time 0.
    EXPECT_EQ(image->sprite, frames[0]);
    RunFrames(1, 0.3);
    EXPECT_NEAR(image->color.r, 0.7f, 1e-4);
    EXPECT_NEAR(image->color.b, 0.3f, 1e-4);
    EXPECT_NEAR(image->color.a, 0.7f, 1e-4) << "opacity is written after the colour";
    EXPECT_NEAR(group->alpha, 0.3f, 1e-4) << "a node with a group fades the group";
    EXPECT_EQ(glowImage->color.a, 1) << "and leaves its picture alone";
    EXPECT_NEAR(image->fillAmount(), 0.6f, 1e-4);
    EXPECT_EQ(image->sprite, frames[1]);
    RunFrames(1, 0.3);
    EXPECT_EQ(image->sprite, frames[2]) << "the last frame stays";
    // This brings the time to 1.2 s, past the end of a clip that does not loop, so the last keys
    // hold. The fill key there is 2.
    RunFrames(2, 0.3);
    EXPECT_EQ(image->fillAmount(), 1) << "the image clamps what it is given";
    EXPECT_EQ(image->sprite, frames[2]);
}

TEST_F(AnimatorTest, ActiveTracksShowAndHideNodesBelow) {
    Node* light = node->CreateChild("Lights");
    Node* lamp = light->CreateChild("Lamp");
    lamp->SetActive(false);
    AnimationClip blink("Blink", 1);
    // The path starts below the animator's node. Time goes 0.3, 0.6 and then 1.2 s, which the loop
    // wraps to 0.2 s, before the key that shows the lamp.
    blink.SetLoop().Active("Lights/Lamp").Key(0, false).Key(0.5f, true);
    animator->AddClip(std::move(blink));
    RunFrames(1, 0.3);
    EXPECT_FALSE(lamp->activeSelf());
    RunFrames(1, 0.3);
    EXPECT_TRUE(lamp->activeSelf()) << "inactive nodes are found by their path";
    RunFrames(2, 0.3);
    EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(AnimatorTest, TracksWhoseTargetIsMissingAreReportedOnceAndSkipped) {
    node->CreateChild("Plain");
    AnimationClip clip("Broken", 1);
    clip.Position("Nowhere").Key(0, {0, 0}).Key(1, {5, 5});
    clip.GraphicColor("Plain").Key(0, Color::Red);
    clip.Scale().Key(0, {1, 1, 1}).Key(1, {3, 3, 1});
    animator->AddClip(std::move(clip));
    // Ten frames, so a warning repeated on every frame would be counted ten times.
    RunFrames(10);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "no such node"), 1);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "has no Graphic"), 1);
    EXPECT_GT(node->localScale.x, 1) << "the other tracks still play";
}

} // namespace
} // namespace gild::test
