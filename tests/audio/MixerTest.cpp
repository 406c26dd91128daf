// The mixer and the players it advances: levels under volume, mute and the master
// controls; players advance whether heard or not; one-shots on top; clipping.

#include "AudioTestKit.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayback.h"

#include <cmath>

namespace gild::test {
namespace {

constexpr double kSineRms = 0.5 / 1.4142135623730951; // a sine of peak 0.5
// Whole periods matter: the RMS of a sine is its peak over root two only across complete periods,
// and a leftover part could push it past the 1e-4 tolerance.
constexpr size_t kBlockFrames = kMixRate / 10;        // 44 whole periods of 440 Hz

struct LevelCase {
    const char* label;
    float volume;
    bool mute;
    float master;
    bool masterMute;
    int players; // identical players in phase
    double rms;  // of each output channel
};

class MixLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MixLevelTest, LevelFollowsVolumeMuteAndMaster) {
    const LevelCase& c = GetParam();
    const AudioClipPtr clip = SineClip(440.0f, 1.0);
    // Sized once and never grown, because `list` keeps pointers to its elements.
    std::vector<AudioPlayback> players(static_cast<size_t>(c.players));
    std::vector<AudioPlayback*> list;
    for (AudioPlayback& p : players) {
        p.SetClip(clip);
        p.SetVolume(c.volume);
        p.SetMute(c.mute);
        p.Play();
        list.push_back(&p);
    }
    AudioMixer mixer;
    mixer.SetMasterVolume(c.master);
    mixer.SetMuted(c.masterMute);

    // With no players in the list, a Render that only added to the buffer would leave the 7s and
    // fail the silent case.
    std::vector<float> out(kBlockFrames * 2, 7.0f); // Render overwrites what was there
    mixer.Render(out, list);

    EXPECT_NEAR(Rms(out, 2, 0), c.rms, 1e-4);
    EXPECT_NEAR(Rms(out, 2, 1), c.rms, 1e-4);
    for (const AudioPlayback& p : players) {
        // One block is a tenth of a second, so the time must be 0.1 even in the muted cases.
        EXPECT_NEAR(p.time(), 0.1, 1e-9) << "a player advances whether it is heard or not";
    }
}

// Volume and master multiply: two halves leave a quarter, about 0.088 RMS. Two players at half
// volume are in phase, so their samples add up to the level of one at full volume. Volumes outside
// 0 to 1 must behave as the nearest end.
INSTANTIATE_TEST_SUITE_P(
    Levels, MixLevelTest,
    ::testing::Values(LevelCase{"full", 1, false, 1, false, 1, kSineRms},
                      LevelCase{"half_volume", 0.5f, false, 1, false, 1, kSineRms / 2},
                      LevelCase{"muted", 1, true, 1, false, 1, 0},
                      LevelCase{"half_master", 1, false, 0.5f, false, 1, kSineRms / 2},
                      LevelCase{"both_halves", 0.5f, false, 0.5f, false, 1, kSineRms / 4},
                      LevelCase{"master_muted", 1, false, 1, true, 1, 0},
                      LevelCase{"volume_above_one_clamps", 3, false, 1, false, 1, kSineRms},
                      LevelCase{"negative_volume_clamps", -1, false, 1, false, 1, 0},
                      LevelCase{"two_players_add", 0.5f, false, 1, false, 2, kSineRms},
                      LevelCase{"silent_without_players", 1, false, 1, false, 0, 0}),
    [](const auto& c) { return std::string(c.param.label); });

// Both players start together, so their 0.9 peaks coincide at 1.8 and the mixer has to cut the sum
// to exactly 1.
TEST(MixerTest, SumIsClippedToFullScale) {
    const AudioClipPtr loud = SineClip(440.0f, 1.0, 0.9f);
    AudioPlayback a, b;
    for (AudioPlayback* p : {&a, &b}) {
        p->SetClip(loud);
        p->Play();
    }
    std::vector<float> out(kBlockFrames * 2);
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&a, &b});
    EXPECT_EQ(Peak(out), 1.0);
}

TEST(PlaybackTest, ChangesOfLevelFadeInsteadOfClicking) {
    AudioPlayback p;
    p.SetClip(SineClip(440.0f, 1.0));
    p.SetLoop(true);
    p.Play();
    std::vector<float> out(kBlockFrames * 2);
    // Each block goes through a new mixer, so the level a fade starts from has to be carried by
    // the player.
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    EXPECT_NEAR(Peak(std::span(out).first(200)), 0.5, 0.01) << "a new playback starts at its level";

    p.SetMute(true);
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    const size_t ramp = AudioPlayback::kRampFrames;
    for (size_t i = 0; i < ramp; ++i) {
        // The gain may fall no slower than a straight line that reaches 0 on the last ramp frame;
        // 1e-6 allows for float rounding. Index 2 * i reads the left channel.
        const double bound = 0.5 * (1.0 - static_cast<double>(i + 1) / ramp) + 1e-6;
        ASSERT_LE(std::abs(out[2 * i]), bound) << "frame " << i << " of the fade out";
    }
    // `ramp` samples of stereo are only half the ramp's frames, where a linear fade is still at
    // half level or more.
    EXPECT_GT(Peak(std::span(out).first(ramp)), 0.1) << "it fades, it does not cut";
    // Two samples per frame, so this starts at the first frame after the ramp, where the silence
    // must be exact.
    EXPECT_EQ(Peak(std::span(out).subspan(2 * ramp)), 0.0);

    p.SetMute(false);
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    EXPECT_LT(std::abs(out[0]), 0.01) << "and fades back in";
    EXPECT_NEAR(Peak(std::span(out).subspan(2 * ramp)), 0.5, 0.01);
}

TEST(PlaybackTest, OneShotsSoundOverTheClipAndEndOnTheirOwn) {
    AudioPlayback p;
    // The clip fills exactly one block and the one-shot three, so each Render below ends on a
    // boundary where something stops.
    p.SetClip(SineClip(440.0f, 0.1));
    p.Play();
    p.PlayOneShot(SineClip(440.0f, 0.3), 0.5f);
    std::vector<float> out(kBlockFrames * 2);

    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    // Peaks of 0.5 and 0.25 add to 0.75, below full scale, so clipping does not disturb the sum.
    EXPECT_NEAR(Rms(out, 2), kSineRms * 1.5, 1e-4) << "clip and half-volume one-shot in phase";
    EXPECT_TRUE(p.isPlaying()) << "the clip ended but the one-shot still sounds";
    EXPECT_EQ(p.time(), 0.0) << "time is the clip's, which has ended";

    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    // Only the one-shot is left, at half volume.
    EXPECT_NEAR(Rms(out, 2), kSineRms / 2, 1e-4);
    // The third block uses up the one-shot; with the clip already over, nothing keeps the player
    // going.
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    EXPECT_FALSE(p.isPlaying());
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    EXPECT_EQ(Peak(out), 0.0);
}

TEST(PlaybackTest, StopCutsOneShotsAndPauseHoldsEverything) {
    AudioPlayback p;
    p.SetClip(SineClip(440.0f, 1.0));
    p.Play();
    // Without a volume the one-shot plays at full level. The two 0.5 peaks reach 1.0 together,
    // just at the clipping limit, so the sum stays undistorted.
    p.PlayOneShot(SineClip(440.0f, 1.0));
    std::vector<float> out(kBlockFrames * 2);
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});

    p.Pause();
    EXPECT_FALSE(p.isPlaying());
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    EXPECT_EQ(Peak(out), 0.0);
    // The block rendered during the pause must not move the time on from 0.1.
    EXPECT_NEAR(p.time(), 0.1, 1e-9);

    p.UnPause();
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    // Playback goes on from 0.1, and the level below shows that the one-shot was held and resumed
    // along with the clip.
    EXPECT_NEAR(p.time(), 0.2, 1e-9);
    EXPECT_NEAR(Rms(out, 2), 2 * kSineRms, 1e-4);

    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    // Unlike Pause, Stop also rewinds the clip.
    EXPECT_EQ(p.time(), 0.0);
    AudioMixer{}.Render(out, std::vector<AudioPlayback*>{&p});
    EXPECT_EQ(Peak(out), 0.0);
}

TEST(PlaybackTest, PlayWithoutClipFailsAndSetTimeStaysInsideTheClip) {
    AudioPlayback p;
    EXPECT_FALSE(p.Play());
    EXPECT_FALSE(p.isPlaying());
    p.SetClip(SineClip(440.0f, 1.0));
    // A position can be set on a player that is not playing.
    p.SetTime(0.25);
    EXPECT_NEAR(p.time(), 0.25, 1e-9);
    p.SetTime(5.0);
    // Past the end, the time must land strictly below the clip's length; the exact spot is left
    // open. A negative time gives exactly 0.
    EXPECT_LT(p.time(), 1.0);
    p.SetTime(-1.0);
    EXPECT_EQ(p.time(), 0.0);
}

} // namespace
} // namespace gild::test
