// The synthesiser's parts: oscillator pitch, envelope shape, glides, filters, seeded noise,
// note names and chord symbols, echo, and the layers of a sound.

#include "AudioTestKit.h"
#include "engine/audio/AudioFormat.h"
#include "engine/audio/synth/Echo.h"
#include "engine/audio/synth/Filter.h"
#include "engine/audio/synth/Notes.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/Sound.h"
#include "engine/audio/synth/Tone.h"

#include <cmath>
#include <gmock/gmock.h>
#include <numbers>

namespace gild::test {
namespace {

using namespace gild::synth;

// Renders the parts of the synthesiser one at a time and measures the samples against values
// worked out from theory. Oscillators and filters are run sample by sample, tones and echoes are
// written into a SynthBuffer, and whole sounds go through RenderSound. The measures are simple:
// zero crossings stand for pitch, RMS for level, peaks for silence or limits, and Onsets for the
// times at which notes begin. Note names, chord symbols and envelope levels need no audio and are
// compared directly.
std::vector<float> Sound(Oscillator& osc, float hz, double seconds) {
    std::vector<float> out(static_cast<size_t>(seconds * kMixRate));
    for (float& s : out) {
        s = osc.Next(hz);
    }
    return out;
}

struct PitchCase {
    const char* label;
    Wave wave;
    float hz;
};

class OscillatorPitchTest : public ::testing::TestWithParam<PitchCase> {};

TEST_P(OscillatorPitchTest, CrossesZeroTwicePerPeriod) {
    const PitchCase& c = GetParam();
    Oscillator osc(c.wave);
    const std::vector<float> s = Sound(osc, c.hz, 1.0);
    // Two crossings per period give 880 for 440 Hz over one second; the tolerance of 2 covers a
    // period cut off at either end.
    EXPECT_NEAR(ZeroCrossings(s), 2 * c.hz, 2);
    EXPECT_LE(Peak(s), 1.1);
    // The ideal shapes lie well above this limit: a sine has an RMS of 0.707, a triangle or saw
    // 0.577 and a square 1.
    EXPECT_GT(Rms(s), 0.4);
}

INSTANTIATE_TEST_SUITE_P(Waves, OscillatorPitchTest,
                         ::testing::Values(PitchCase{"sine", Wave::Sine, 440},
                                           PitchCase{"square", Wave::Square, 440},
                                           PitchCase{"triangle", Wave::Triangle, 220},
                                           PitchCase{"saw", Wave::Saw, 1000},
                                           PitchCase{"fm", Wave::Fm, 330}),
                         [](const auto& c) { return std::string(c.param.label); });

TEST(OscillatorTest, NoiseIsWhiteAndRepeatsWithItsSeed) {
    Oscillator a(Wave::Noise, 7), b(Wave::Noise, 7), c(Wave::Noise, 8);
    // The noise is asked for at 0 Hz, so its output must not depend on a pitch. The generators a
    // and b share a seed and must match sample for sample.
    const std::vector<float> sa = Sound(a, 0, 1.0), sb = Sound(b, 0, 1.0), sc = Sound(c, 0, 1.0);
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    EXPECT_LE(Peak(sa), 1.0);
    EXPECT_NEAR(Rms(sa), 1 / std::sqrt(3.0), 0.01) << "uniform in -1..1";
    // Independent samples change sign about every second time, near 22050 per second; the limit of
    // 14700 leaves room below that, while slow noise would fall far short.
    EXPECT_GT(ZeroCrossings(sa), kMixRate / 3) << "white, not a slow wobble";
}

// t is the time since the note began, held is how long it is kept down, and level is the expected
// result.
struct EnvelopeCase {
    float t;
    float held;
    float level;
};

class EnvelopeShapeTest : public ::testing::TestWithParam<EnvelopeCase> {};

TEST_P(EnvelopeShapeTest, LevelAtTime) {
    // The fields are attack, decay and release in seconds, with the sustain level in third place.
    const Envelope env{0.1f, 0.2f, 0.5f, 0.4f};
    const EnvelopeCase& c = GetParam();
    EXPECT_NEAR(env.Level(c.t, c.held), c.level, 1e-4) << "t " << c.t << " held " << c.held;
}

// In the last case the note is let go at 0.05 s, when the attack has reached 0.5. At 0.25 s half
// of the 0.4 s release has passed, so the level is 0.5 * (1/2)^2 = 0.125. The release thus starts
// from the level reached, not from the sustain level.
INSTANTIATE_TEST_SUITE_P(
    Points, EnvelopeShapeTest,
    ::testing::Values(EnvelopeCase{-0.1f, 1, 0}, EnvelopeCase{0, 1, 0},
                      EnvelopeCase{0.05f, 1, 0.5f},  // half way up the attack
                      EnvelopeCase{0.1f, 1, 1},      // top of the attack
                      EnvelopeCase{0.2f, 1, 0.625f}, // decay half way: 0.5 + 0.5 * (1/2)^2
                      EnvelopeCase{0.3f, 1, 0.5f},   // sustain
                      EnvelopeCase{0.99f, 1, 0.5f},  // still held
                      EnvelopeCase{1.2f, 1, 0.125f}, // release half way: 0.5 * (1/2)^2
                      EnvelopeCase{1.4f, 1, 0},      // released
                      EnvelopeCase{3, 1, 0},
                      EnvelopeCase{0.25f, 0.05f, 0.125f})); // let go during the attack

TEST(ToneTest, RenderedToneFollowsItsEnvelope) {
    ToneDef tone;
    tone.frequency = 441;
    tone.length = 1.0f;
    tone.envelope = {0.1f, 0.2f, 0.5f, 0.4f};
    tone.gain = 0.8f;
    SynthBuffer out(kMixRate * 2, false);
    RenderTone(tone, 0.0, out);
    // The RMS of a sine with gain 0.8 at full envelope is about 0.566, so the sustain of 0.5
    // should measure 0.283. The note is held for 1 s and released over 0.4 s, which is why silence
    // is checked from 1.41 s.
    const double full = 0.8 / std::sqrt(2.0);
    EXPECT_NEAR(Rms(Seconds(out.samples(), 0.4, 0.9), 2), full * 0.5, 0.01) << "sustain";
    EXPECT_GT(Rms(Seconds(out.samples(), 0.08, 0.12), 2), full * 0.9) << "peak after attack";
    EXPECT_EQ(Peak(Seconds(out.samples(), 1.41, 2.0)), 0.0) << "silent after the release";
}

TEST(ToneTest, SlideGlidesBetweenPitches) {
    ToneDef tone;
    tone.frequency = 440;
    tone.slide = 12;
    tone.length = 1.0f;
    // With no attack, decay or release and full sustain, the pitch is all that changes.
    tone.envelope = {0, 0, 1, 0};
    SynthBuffer out(kMixRate, false);
    RenderTone(tone, 0.0, out);
    const int early = ZeroCrossings(Seconds(out.samples(), 0.0, 0.1), 2);
    const int late = ZeroCrossings(Seconds(out.samples(), 0.9, 1.0), 2);
    // A window of 0.1 s holds 0.2 crossings per hertz, so dividing by 0.2 gives the frequency.
    // Twelve semitones are an octave, making the pitch 440 * 2^t: about 456 Hz in the middle of
    // the first window and 850 Hz in the middle of the last.
    EXPECT_NEAR(early / 0.2, 440 * std::exp2(0.05), 15);
    EXPECT_NEAR(late / 0.2, 440 * std::exp2(0.95), 15);
}

struct FilterCase {
    const char* label;
    bool low;
    float cutoff;
    float hz;
    double minGain;
    double maxGain;
};

class FilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterTest, PassesOrCutsByFrequency) {
    const FilterCase& c = GetParam();
    OnePoleLowPass low;
    OnePoleHighPass high;
    low.SetCutoff(c.cutoff);
    high.SetCutoff(c.cutoff);
    std::vector<float> in(kMixRate / 2), out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        in[i] = static_cast<float>(std::sin(2 * std::numbers::pi * c.hz * i / kMixRate));
        // Only the chosen filter is fed, and it keeps its state from one sample to the next, so
        // the samples must go in order.
        out[i] = c.low ? low.Process(in[i]) : high.Process(in[i]);
    }
    // The first 2000 samples, about 45 ms, are skipped in both signals so that the filter has
    // settled before the levels are compared.
    const double gain = Rms(std::span(out).subspan(2000)) / Rms(std::span(in).subspan(2000));
    EXPECT_GE(gain, c.minGain);
    EXPECT_LE(gain, c.maxGain);
}

// A one-pole filter passes 1 / sqrt(2), about 0.71, of the amplitude at its cutoff, which is half
// the power. Three octaves above, at 8000 Hz for a cutoff of 1000, the low pass leaves 1 /
// sqrt(65), about 0.12.
INSTANTIATE_TEST_SUITE_P(
    Slopes, FilterTest,
    ::testing::Values(FilterCase{"lowpass_passes_below", true, 1000, 100, 0.98, 1.0},
                      FilterCase{"lowpass_halves_at_cutoff", true, 1000, 1000, 0.65, 0.75},
                      FilterCase{"lowpass_cuts_above", true, 1000, 8000, 0.0, 0.15},
                      FilterCase{"highpass_cuts_below", false, 1000, 100, 0.0, 0.15},
                      FilterCase{"highpass_passes_above", false, 1000, 8000, 0.9, 1.0}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(NotesTest, NamesAndChordSymbols) {
    EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
    EXPECT_NEAR(NoteFrequency(60), 261.63f, 0.01f);
    // The number is 12 * (octave + 1) plus the semitone above C, so Bb2 is 36 + 10 = 46 and C-1 is
    // 0. Letters must be capitals, the octave is required, and B9 is accepted although MIDI itself
    // ends at 127.
    const std::vector<std::pair<const char*, std::optional<int>>> notes = {
        {"A4", 69},           {"C4", 60},           {"C#5", 73},
        {"Bb2", 46},          {"C-1", 0},           {"B9", 131},
        {"H4", std::nullopt}, {"C", std::nullopt},  {"C10", std::nullopt},
        {"c4", std::nullopt}, {"C4x", std::nullopt}};
    for (const auto& [name, midi] : notes) {
        EXPECT_EQ(ParseNote(name), midi) << name;
    }
    using V = std::vector<int>;
    // The number after @ is the octave of the root. Dm7@3 starts at D3 = 50 and adds 3, 7 and 10
    // semitones. G13@2 has the root, third, seventh, ninth and thirteenth, and leaves out the
    // fifth.
    const std::vector<std::pair<const char*, std::optional<V>>> chords = {
        {"C@4", V{60, 64, 67}},
        {"Dm7@3", V{50, 53, 57, 60}},
        {"Cmaj7@4", V{60, 64, 67, 71}},
        {"Bbmaj9@2", V{46, 50, 53, 57, 60}},
        {"G13@2", V{43, 47, 53, 57, 64}},
        {"F#m7b5@3", V{54, 57, 60, 64}},
        {"Dm7", std::nullopt},
        {"Cxyz@4", std::nullopt},
        {"@4", std::nullopt},
        {"Am@", std::nullopt}};
    for (const auto& [symbol, midi] : chords) {
        EXPECT_EQ(ParseChord(symbol), midi) << symbol;
    }
}

TEST(EchoTest, RepeatsFallByTheFeedback) {
    SynthBuffer out(kMixRate, false);
    out.Add(0, 1.0f, 1.0f);
    // The values are delay, feedback and mix. With full mix the first repeat is as loud as the
    // impulse, and each later one is half of the one before.
    ApplyEcho({0.1f, 0.5f, 1.0f}, out);
    // Picks the left sample of the frame at a given time; the factor 2 steps over stereo pairs.
    const auto at = [&](double s) { return out.samples()[static_cast<size_t>(s * kMixRate) * 2]; };
    EXPECT_FLOAT_EQ(at(0.0), 1.0f);
    EXPECT_FLOAT_EQ(at(0.1), 1.0f);
    EXPECT_FLOAT_EQ(at(0.2), 0.5f);
    EXPECT_FLOAT_EQ(at(0.3), 0.25f);
    EXPECT_FLOAT_EQ(at(0.15), 0.0f);
}

TEST(EchoTest, RepeatsOfALoopWrapToItsStart) {
    SynthBuffer out(kMixRate, true);
    out.Add(kMixRate - 2205, 1.0f, 1.0f); // 50 ms before the end
    // No feedback means a single repeat. It falls 4410 frames after an impulse that is 2205 before
    // the end, so it lands on frame 2205 of the loop.
    ApplyEcho({0.1f, 0.0f, 1.0f}, out);
    EXPECT_FLOAT_EQ(out.samples()[2205 * 2], 1.0f) << "the repeat lands 50 ms into the loop";
}

// Times at which the sound rises out of silence.
std::vector<double> Onsets(std::span<const float> stereo) {
    std::vector<double> onsets;
    size_t quiet = 0;
    for (size_t f = 0; f < stereo.size() / 2; ++f) {
        if (std::abs(stereo[2 * f]) > 0.05f) {
            // The first loud frame counts even when no silence comes before it. Later ones need
            // more than 400 quiet frames, about 9 ms, which is shorter than the gaps between these
            // clicks and longer than the dips within one.
            if (quiet > 400 || onsets.empty()) {
                onsets.push_back(static_cast<double>(f) / kMixRate);
            }
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return onsets;
}

TEST(SoundTest, LayersPlayChordsArpeggiosAndGrowingRepeats) {
    LayerDef click;
    click.tone.frequency = 2000;
    click.tone.length = 0.005f;
    click.tone.envelope = {0.0005f, 0.002f, 0.5f, 0.002f};
    click.repeat = 3;
    click.every = 0.1f;
    // Each gap is twice the last: 0.1 s, then 0.2 s, which puts the clicks at 0, 0.1 and 0.3 s.
    click.everyGrowth = 2.0f;
    SoundDef sound;
    sound.layers = {click};
    const AudioClipPtr clip = RenderSound("clicks", sound);
    EXPECT_THAT(Onsets(clip->samples()), ::testing::ElementsAre(::testing::DoubleNear(0.0, 0.001),
                                                                ::testing::DoubleNear(0.1, 0.001),
                                                                ::testing::DoubleNear(0.3, 0.001)));
    EXPECT_NEAR(clip->length(), 0.3 + click.tone.Duration(), 0.001) << "ends with its tail";

    LayerDef arp = click;
    arp.repeat = 1;
    arp.frequencies = {1000, 1500, 2000};
    // The three frequencies are played one after another, 0.05 s apart, from the layer's start at
    // 0.2 s; as a chord they would give a single onset.
    arp.arpeggio = 0.05f;
    arp.start = 0.2f;
    sound.layers = {arp};
    EXPECT_THAT(Onsets(RenderSound("arp", sound)->samples()),
                ::testing::ElementsAre(::testing::DoubleNear(0.2, 0.001),
                                       ::testing::DoubleNear(0.25, 0.001),
                                       ::testing::DoubleNear(0.3, 0.001)));
}

TEST(SoundTest, JitteredRepeatsAreTheSameEveryTime) {
    LayerDef rattle;
    rattle.tone.wave = Wave::Noise;
    rattle.tone.length = 0.01f;
    rattle.repeat = 10;
    rattle.every = 0.05f;
    rattle.jitter = 0.8f;
    // Both the noise and the shifted times have to come out the same for equal definitions. The
    // two renders differ in name alone, so the name must not influence the result.
    rattle.seed = 3;
    SoundDef sound;
    sound.layers = {rattle};
    const AudioClipPtr a = RenderSound("a", sound), b = RenderSound("b", sound);
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin(),
                           b->samples().end()));
}

} // namespace
} // namespace gild::test
