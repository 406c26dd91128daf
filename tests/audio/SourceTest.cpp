// Audio sources on nodes, mixed by the audio system at the end of every frame: time runs
// on real frame time with no device, ignores the time scale, loops wrap, and inactive
// sources are silent.

#include "AudioTestKit.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioSource.h"

namespace gild::test {
namespace {

// Audio is mixed in whole frames, so a time may be off by up to one frame, about 23 microseconds;
// the extra 1e-9 absorbs rounding. The tests put AudioSource components on nodes, let RunFor pass
// frame time, and then examine both the state of the source and the samples collected in mix().
// ClearMix drops what was collected, so that a later measurement covers only what follows a
// change.
constexpr double kOneFrameOfAudio = 1.0 / kMixRate + 1e-9;
// A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354, which is the level expected
// from one source at full volume.
constexpr double kSineRms = 0.5 / 1.4142135623730951;

class SourceTest : public AudioFixture {
protected:
    // At 441 Hz a period is exactly 100 frames, so a clip of 1 s holds whole periods and loops
    // without a jump in the wave.
    AudioSource* MakeSource(double clipSeconds, bool loop = false, const char* name = "speaker") {
        AudioSource* s = engine().CreateNode(name)->Add<AudioSource>();
        s->SetClip(SineClip(441.0f, clipSeconds));
        s->SetLoop(loop);
        return s;
    }
};

TEST_F(SourceTest, TimeFollowsRealFrameTimeAndStopsAtTheEndOfTheClip) {
    AudioSource* s = MakeSource(1.0);
    s->Play();
    RunFor(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5, kOneFrameOfAudio);
    EXPECT_NEAR(static_cast<double>(mix().size()) / 2 / kMixRate, 0.5, kOneFrameOfAudio)
        << "the system mixes exactly the real time of the frames";

    // This brings the total to 1.1 s, past the end of the 1 s clip, where the source stops and its
    // time returns to 0.
    RunFor(0.6);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0);
    EXPECT_NEAR(Rms(Seconds(mix(), 0.1, 0.9), 2), kSineRms, 1e-3);
    EXPECT_EQ(Peak(Seconds(mix(), 1.01, 1.1)), 0.0) << "silent after the clip";
}

TEST_F(SourceTest, LoopingClipWrapsAround) {
    AudioSource* s = MakeSource(1.0, true);
    s->Play();
    RunFor(2.25);
    EXPECT_TRUE(s->isPlaying());
    // After 2.25 s the clip has wrapped twice, which leaves 0.25 s.
    EXPECT_NEAR(s->time(), 0.25, kOneFrameOfAudio);
    EXPECT_NEAR(Rms(Seconds(mix(), 0.0, 2.25), 2), kSineRms, 1e-3) << "no gap at the wrap";
}

class SourceTimeScaleTest : public SourceTest, public ::testing::WithParamInterface<float> {};

// A source that followed the scaled time would fail at each scale but 1: it would reach 0 s at
// scale 0 and 4 s at 0.5, and at 2 it would pass the end of the 10 s clip and stop.
TEST_P(SourceTimeScaleTest, AudioTimeIgnoresTheTimeScale) {
    Time::SetScale(GetParam());
    AudioSource* s = MakeSource(10.0);
    s->Play();
    RunFor(8.0);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GE(s->time(), 8.0 - kOneFrameOfAudio) << "has played 8 s or more";
}

INSTANTIATE_TEST_SUITE_P(Scales, SourceTimeScaleTest, ::testing::Values(0.0f, 0.5f, 1.0f, 2.0f));

TEST_F(SourceTest, InactiveSourcesAreSilentAndDeactivatingStops) {
    AudioSource* heard = MakeSource(5.0, false, "heard");
    AudioSource* hidden = MakeSource(5.0, false, "hidden");
    heard->Play();
    hidden->Play();
    hidden->node().SetActive(false);
    EXPECT_FALSE(hidden->isPlaying());
    RunFor(0.5);
    // Two equal sines in step would add up to twice this level, so the value shows that one source
    // is mixed.
    EXPECT_NEAR(Rms(mix(), 2), kSineRms, 1e-3) << "only the active source is heard";

    hidden->Play();
    EXPECT_FALSE(hidden->isPlaying());
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "inactive audio source of hidden"), 1);

    heard->SetEnabled(false);
    EXPECT_FALSE(heard->isPlaying());
    EXPECT_EQ(heard->time(), 0.0);
    ClearMix();
    RunFor(0.5);
    EXPECT_EQ(Peak(mix()), 0.0);
}

TEST_F(SourceTest, PlayOnEnableStartsOverEachTimeTheSourceIsShown) {
    Node* n = engine().CreateNode("music");
    n->SetActive(false);
    // The callback sets the source up while its node is inactive, so SetPlayOnEnable is in place
    // before the first activation.
    AudioSource* s = n->AddWith<AudioSource>([](AudioSource& a) {
        a.SetClip(SineClip(441.0f, 5.0));
        a.SetPlayOnEnable(true);
    });
    EXPECT_FALSE(s->isPlaying());
    n->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    RunFor(1.0);
    EXPECT_NEAR(s->time(), 1.0, kOneFrameOfAudio);
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0);
}

TEST_F(SourceTest, DestroyedSourcesLeaveTheMix) {
    AudioSource* s = MakeSource(5.0);
    s->Play();
    RunFor(0.5);
    s->node().Destroy();
    // One frame runs after Destroy, and the mix is cleared after it, so silence is asked for from
    // the next frame on. The pointer s is not used again.
    RunFrames(1);
    ClearMix();
    RunFor(0.5);
    EXPECT_EQ(Peak(mix()), 0.0);
    EXPECT_TRUE(AudioSource::Sounding().empty());
}

TEST_F(SourceTest, MasterVolumeAndMuteSitAboveEverySource) {
    AudioSource* s = MakeSource(5.0);
    s->SetVolume(0.5f);
    s->Play();
    audio().SetMasterVolume(0.5f);
    RunFor(0.5);
    // Source and master volume multiply: 0.5 * 0.5 = 0.25 of the full level.
    EXPECT_NEAR(Rms(mix(), 2), kSineRms / 4, 1e-3);
    audio().SetMuted(true);
    ClearMix();
    RunFor(0.5);
    EXPECT_EQ(Peak(Seconds(mix(), 0.01, 0.5)), 0.0) << "silent once the fade is over";
    EXPECT_NEAR(s->time(), 1.0, kOneFrameOfAudio) << "muted, the source still advances";
}

class NoAudioSystemTest : public EngineFixture {};

// Two calls to Play are made and one warning is expected, so the message must not repeat.
TEST_F(NoAudioSystemTest, PlayingSaysOnceThatNothingAdvances) {
    AudioSource* s = engine().CreateNode("speaker")->Add<AudioSource>();
    s->SetClip(SineClip(441.0f, 1.0));
    s->Play();
    s->Play();
    RunFor(0.5);
    EXPECT_EQ(s->time(), 0.0);
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "no audio system"), 1);
}

TEST(AudioSystemTest, HeadlessUsesTheNullOutputAndNoDeviceFallsBackToIt) {
    Log::Init({}, false);
    Log::StartCapture();
    EXPECT_STREQ(AudioSystem::Create(true)->output().name(), "null");
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn), 0);

    // SDL picks its audio driver from this variable, so it has to be set before the system is
    // created.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_STREQ(AudioSystem::Create(false)->output().name(), "null");
    EXPECT_EQ(Log::CountCaptured(LogLevel::Warn, "no sound device"), 1);
}

} // namespace
} // namespace gild::test
