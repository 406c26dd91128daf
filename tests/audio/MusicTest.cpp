// The step sequencer: reading tracks, where steps fall in time (swing included), shorter
// tracks repeating, and loops whose tails wrap to the start.

#include "engine/audio/synth/Music.h"

#include "AudioTestKit.h"
#include "engine/audio/AudioFormat.h"

#include <cmath>
#include <gmock/gmock.h>

namespace gild::test {
namespace {

using namespace gild::synth;

// Parses step texts into events, and renders small songs to check when their notes sound. The
// timing tests build a one-instrument song with OneVoice, pass it to RenderMusic and read start
// times back from the samples with Onsets. At the 120 bpm they use, a step is an eighth note of
// 0.25 s, so hits on steps 0, 4 and 6 are expected at 0, 1 and 1.5 s.
struct TrackCase {
    const char* label;
    const char* text;
    int steps;
    std::vector<NoteEvent> events;
};

class TrackParseTest : public ::testing::TestWithParam<TrackCase> {};

TEST_P(TrackParseTest, ReadsStepsHoldsNotesChordsAndVelocities) {
    const TrackCase& c = GetParam();
    std::string error;
    const auto track = ParseTrack(c.text, error);
    ASSERT_TRUE(track) << error;
    EXPECT_EQ(track->steps, c.steps);
    ASSERT_EQ(track->events.size(), c.events.size());
    for (size_t i = 0; i < c.events.size(); ++i) {
        EXPECT_EQ(track->events[i].step, c.events[i].step) << "event " << i;
        EXPECT_EQ(track->events[i].steps, c.events[i].steps) << "event " << i;
        EXPECT_EQ(track->events[i].notes, c.events[i].notes) << "event " << i;
        EXPECT_FLOAT_EQ(track->events[i].velocity, c.events[i].velocity) << "event " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackParseTest,
    ::testing::Values(
        TrackCase{"notes_and_holds", "C4 - . E4", 4, {{0, 2, {60}, 1}, {3, 1, {64}, 1}}},
        TrackCase{"hits_with_velocity", "x . x:0.4 -", 4, {{0, 1, {}, 1}, {2, 2, {}, 0.4f}}},
        TrackCase{"chord_symbol", "Dm7@3 - -", 3, {{0, 3, {50, 53, 57, 60}, 1}}},
        TrackCase{"stacked_notes", "C4+E4+G4", 1, {{0, 1, {60, 64, 67}, 1}}},
        TrackCase{"hold_after_rest_is_a_rest", "C4 . - D4", 4, {{0, 1, {60}, 1}, {3, 1, {62}, 1}}},
        TrackCase{"leading_hold", "- C4", 2, {{1, 1, {60}, 1}}}, TrackCase{"empty", "  ", 0, {}}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(TrackParseTest, RejectsWhatIsNotAStep) {
    for (const char* bad : {"Q4", "C4 x:2", "C4+", "Dm7@", "x:", "hello"}) {
        std::string error;
        EXPECT_FALSE(ParseTrack(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

MusicDef OneVoice(float tempo, const char* steps, float swing = 0.5f) {
    MusicDef m;
    m.tempo = tempo;
    m.swing = swing;
    Instrument blip;
    blip.tone.frequency = 880;
    blip.tone.envelope = {0.001f, 0.01f, 0.5f, 0.01f};
    blip.legato = 0.1f;
    m.instruments["blip"] = blip;
    std::string error;
    m.patterns["A"].tracks["blip"] = *ParseTrack(steps, error);
    m.song = {"A"};
    return m;
}

// Times at which the sound rises out of silence.
std::vector<double> Onsets(std::span<const float> stereo) {
    std::vector<double> onsets;
    // Starting at 1000 lets a sound at the very beginning count after a single quiet frame. Later
    // onsets need a gap of more than 1000 frames, about 23 ms, so zero crossings within a note add
    // none.
    size_t quiet = 1000;
    for (size_t f = 0; f < stereo.size() / 2; ++f) {
        if (std::abs(stereo[2 * f]) > 0.05f) {
            if (quiet > 1000) {
                onsets.push_back(static_cast<double>(f) / kMixRate);
            }
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return onsets;
}

using ::testing::DoubleNear;
using ::testing::ElementsAre;

TEST(MusicTest, StepsFallOnTheBeatAndTheLoopIsExactlyTheSong) {
    const MusicDef m = OneVoice(120, "x . . . x . x .");
    const SynthBuffer out = RenderMusic(m);
    EXPECT_TRUE(out.loop());
    EXPECT_EQ(out.frames(), 2 * kMixRate) << "8 eighths at 120 bpm";
    EXPECT_THAT(Onsets(out.samples()), ElementsAre(DoubleNear(0.0, 0.001), DoubleNear(1.0, 0.001),
                                                   DoubleNear(1.5, 0.001)));
}

TEST(MusicTest, SwingDelaysTheSecondStepOfEachPair) {
    // A pair of steps lasts 0.5 s, so its second step falls at 0.66 * 0.5 = 0.33 s. The next pair
    // still starts at 0.5 s, and its second step comes at 0.83 s.
    const MusicDef m = OneVoice(120, ". x x x", 0.66f);
    EXPECT_THAT(
        Onsets(RenderMusic(m).samples()),
        ElementsAre(DoubleNear(0.33, 0.001), DoubleNear(0.5, 0.001), DoubleNear(0.83, 0.001)));
}

TEST(MusicTest, ShorterTracksRepeatToFillThePattern) {
    MusicDef m = OneVoice(120, "x . . .");
    Instrument silent = m.instruments["blip"];
    silent.tone.gain = 0;
    m.instruments["pad"] = silent;
    std::string error;
    // Twelve rests stretch the pattern to 3 s, so the 4 steps of blip are played three times.
    m.patterns["A"].tracks["pad"] = *ParseTrack(". . . . . . . . . . . .", error);
    EXPECT_THAT(
        Onsets(RenderMusic(m).samples()),
        ElementsAre(DoubleNear(0.0, 0.001), DoubleNear(1.0, 0.001), DoubleNear(2.0, 0.001)));
}

TEST(MusicTest, TheLastNoteRingsIntoTheStartOfTheLoop) {
    MusicDef m = OneVoice(120, ". . . x");
    // The note starts at 0.75 s of a 1 s loop, is held for 0.1 of a step and fades for 0.5 s. It
    // ends at 1.275 s, which is 0.275 s after the wrap, so the loop is silent from 0.3 s.
    m.instruments["blip"].tone.envelope.release = 0.5f;
    const SynthBuffer out = RenderMusic(m);
    EXPECT_GT(Rms(Seconds(out.samples(), 0.0, 0.05), 2), 0.01) << "the release wrapped";
    EXPECT_EQ(Peak(Seconds(out.samples(), 0.3, 0.7)), 0.0);
}

} // namespace
} // namespace gild::test
